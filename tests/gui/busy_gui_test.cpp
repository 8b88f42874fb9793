// The program busy on Qt: the wait cursor while a BusyScope lives, repaints by refreshWhileBusy
// and paintNow, and nothing the program would see meanwhile: no posted event of its own, no
// timer, no input. Afterwards all of it arrives in its order.
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "gui/gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

constexpr int nameEdit = 10;
constexpr ControlTemplate controls[] = {
    {ControlKind::Edit, nameEdit, "", 10, 10, 80, 12, style::autoHScroll},
    {ControlKind::Button, idCancel, "Cancel", 10, 30, 50, 14},
};
constexpr DialogTemplate dialog{"BusyGuiTest",   "Busy", 20,      20,      100, 50,
                                "MS Sans Serif", 8,      nullptr, controls};
const Registered registered{dialog};

// Shared by the tests through record, and globals outlive a single test, so SetUp empties both
// lists before each one.
std::vector<int> userMessages;
std::vector<int> edits;
bool record(Window&, const Event& e) {
    if (e.type == EventType::User) userMessages.push_back(e.message);
    if (e.type == EventType::Command && e.code == Notify::EditChange) edits.push_back(e.id);
    return true;
}

class BusyGuiTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        userMessages.clear();
        edits.clear();
    }

    // Waits until the window is exposed, so that the first paints are over before a test takes its
    // baseline. The checks are EXPECT because ASSERT returns without a value and cannot be used in
    // a function that returns a reference.
    Window& shownDialog() {
        Window* w = createModeless(nullptr, "BusyGuiTest", record);
        EXPECT_NE(w, nullptr);
        QWindow* handle = QtBackend::windowWidget(*w)->windowHandle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return handle->isExposed(); }, 5000));
        return *w;
    }
};

// With no override cursor set, Qt returns null, which counts as not waiting.
bool waitCursor() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

TEST_F(BusyGuiTest, TheWaitCursorStaysUntilTheOutermostScopeEnds) {
    EXPECT_FALSE(waitCursor());
    {
        const BusyScope outer;
        EXPECT_TRUE(waitCursor());
        { const BusyScope inner; }
        // The inner scope has already ended here; its end must not take away the cursor the outer
        // scope still needs.
        EXPECT_TRUE(waitCursor());
    }
    EXPECT_FALSE(waitCursor());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BusyGuiTest, RefreshPaintsButDeliversNoPostedEventTimerOrInput) {
    Window& w = shownDialog();
    QLineEdit* edit = widget<QLineEdit>(w, nameEdit);
    const PaintCount painted(edit);
    int timeouts = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++timeouts; });
    {
        const BusyScope busy;
        // An interval of 0 makes the timer due at once, so a single pass that handled timers would
        // raise timeouts.
        timer.start(0);
        postEvent(w, Event{EventType::User, 0, Notify::None, 0, 1300});
        // Posted straight to the edit, so the keys do not depend on focus. Qt's queue owns the
        // events, hence the plain new.
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x"));
        // Showing the dialog has already painted the edit, so only a rise above this count proves
        // a repaint.
        const int before = painted.count;
        // update only schedules a paint; within the busy scope it is left to refreshWhileBusy to
        // carry it out.
        edit->update();
        refreshWhileBusy();
        refreshWhileBusy();
        EXPECT_GT(painted.count, before);
        EXPECT_TRUE(userMessages.empty());
        EXPECT_EQ(timeouts, 0);
        EXPECT_EQ(edit->text(), "");
        EXPECT_EQ(getText(w, nameEdit), "");
        EXPECT_TRUE(waitCursor());
    }
    // The scope has ended, so this wait runs the event loop and lets the held events in: one
    // message, one edit change for the single x, and at least one timeout.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !userMessages.empty() && edits.size() == 1 && timeouts > 0; }, 5000));
    EXPECT_EQ(userMessages, std::vector<int>{1300});
    EXPECT_EQ(getText(w, nameEdit), "x");
}

TEST_F(BusyGuiTest, PaintNowPaintsAWindowJustShownAndDeliversNothingElse) {
    // Not shownDialog, whose wait runs the event loop: the window could be painted and the message
    // delivered before paintNow is called.
    Window* w = createModeless(nullptr, "BusyGuiTest", record);
    ASSERT_NE(w, nullptr);
    QWidget* top = QtBackend::windowWidget(*w);
    const PaintCount painted(top);
    postEvent(*w, Event{EventType::User, 0, Notify::None, 0, 1301});
    EXPECT_EQ(painted.count, 0);  // shown, but not yet drawn
    paintNow(*w);
    EXPECT_GT(painted.count, 0);
    EXPECT_TRUE(top->windowHandle()->isExposed());
    EXPECT_TRUE(userMessages.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !userMessages.empty(); }, 5000));
}

}  // namespace
}  // namespace ui::test
