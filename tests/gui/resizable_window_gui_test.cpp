// Resizable windows on Qt: a resizable modeless window is an ordinary window owned by the main
// window, at least as large as its template, with a size grip; resized by the user or through
// the model, its controls follow by their bits and the model learns the size. A window that is
// not resizable keeps its fixed size. While a modal dialog is open, the modeless window takes
// no input, but its timers go on. The arithmetic is in tests/unit/platform/ui/growth_test.cpp.
#include <QPushButton>
#include <QSizeGrip>
#include <QTest>
#include <QWindow>
#include <tuple>
#include <vector>

#include "gui/gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

constexpr int nameLabel = 10, nameEdit = 11, sendButton = 12, logPane = 13, stateLabel = 14;
namespace st = style;
constexpr ControlTemplate controls[] = {
    {ControlKind::Label, nameLabel, "Name:", 5, 6, 30, 8},
    {ControlKind::Edit, nameEdit, "", 40, 4, 100, 12, st::autoHScroll | st::growRight},
    {ControlKind::Button, sendButton, "Send", 145, 3, 50, 14, st::moveRight},
    {ControlKind::Edit, logPane, "", 5, 22, 190, 80,
     st::multiline | st::vScroll | st::growRight | st::growDown},
    {ControlKind::Label, stateLabel, "Ready", 5, 108, 100, 8, st::growRight | st::moveDown},
    {ControlKind::Button, idCancel, "Close", 145, 105, 50, 14, st::moveRight | st::moveDown},
};
static_assert(idsUnique(controls));
constexpr DialogTemplate resizable{
    "ResizableGuiTest",    "Line", 10, 10, 200, 122, "MS Sans Serif", 8, nullptr, controls,
    windowStyle::resizable};
constexpr DialogTemplate fixed{"ResizableGuiFixed", "Fixed", 10,      10,      200, 122,
                               "MS Sans Serif",     8,       nullptr, controls};
constexpr DialogTemplate mainTemplate{"ResizableGuiMain", "Main", 0, 0, 240, 160, "Arial", 10, nullptr, {}};
const Registered registered[] = {Registered{resizable}, Registered{fixed}, Registered{mainTemplate}};

using Seen = std::vector<std::tuple<const Window*, EventType, int>>;  // window, event, id
Seen seen;
bool record(Window& w, const Event& e) {
    if (e.type != EventType::Command && e.type != EventType::Timer) return false;
    seen.emplace_back(&w, e.type, e.id);
    if (w.kind == WindowKind::modal && e.type == EventType::Command && e.id == idCancel)
        endDialog(w, idCancel);
    return true;
}

int timerEvents(const Window* w) {
    int n = 0;
    for (const auto& [window, type, id] : seen) n += window == w && type == EventType::Timer;
    return n;
}

bool clicked(const Window* w, int id) {
    for (const auto& [window, type, control] : seen)
        if (window == w && type == EventType::Command && control == id) return true;
    return false;
}

QRect templatePixels(const ControlTemplate& c, BaseUnits b) {
    const QPoint topLeft(unitsToPixelsX(c.x, b), unitsToPixelsY(c.y, b));
    const QPoint end(unitsToPixelsX(c.x + c.w, b), unitsToPixelsY(c.y + c.h, b));
    return QRect(topLeft, end - QPoint(1, 1));
}

class ResizableWindowGuiTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        seen.clear();
        main = createMainWindow("ResizableGuiMain", record);
        ASSERT_NE(main, nullptr);
    }

    Window& openModeless(const char* name) {
        Window* w = createModeless(main, name, record);
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(QtBackend::windowWidget(*w)));
        return *w;
    }

    static QSize templateSize(const Window& w) {
        const BaseUnits b = QtBackend::baseUnits(w);
        return QSize(unitsToPixelsX(200, b), unitsToPixelsY(122, b));
    }

    // Every control stands at its template place grown by dx, dy per its bits, as worked out here
    // for each control of the template.
    static void expectPlaces(const Window& w, int dx, int dy) {
        const BaseUnits b = QtBackend::baseUnits(w);
        for (const ControlTemplate& c : controls) {
            SCOPED_TRACE(c.id);
            QRect expected = templatePixels(c, b);
            if (c.style & st::moveRight) expected.translate(dx, 0);
            if (c.style & st::moveDown) expected.translate(0, dy);
            if (c.style & st::growRight) expected.setRight(expected.right() + dx);
            if (c.style & st::growDown) expected.setBottom(expected.bottom() + dy);
            EXPECT_EQ(QtBackend::controlWidget(w, c.id)->geometry(), expected);
        }
    }

    Window* main = nullptr;
};

TEST_F(ResizableWindowGuiTest, AResizableModelessWindowIsAnOrdinaryWindowOwnedByTheMainOne) {
    Window& w = openModeless("ResizableGuiTest");
    QWidget* top = QtBackend::windowWidget(w);
    EXPECT_EQ(top->windowType(), Qt::Window);
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(top->windowModality(), Qt::NonModal);
    EXPECT_EQ(top->parentWidget(), QtBackend::windowWidget(*main));
    EXPECT_EQ(top->windowHandle()->transientParent(), QtBackend::windowWidget(*main)->windowHandle());
    EXPECT_EQ(top->size(), templateSize(w));
    EXPECT_EQ(top->minimumSize(), templateSize(w));
    EXPECT_EQ(top->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    auto* grip = top->findChild<QSizeGrip*>();
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(grip->isVisible());
    expectPlaces(w, 0, 0);

    // The close box and Escape are Cancel, as in every dialog.
    QTest::keyClick(top, Qt::Key_Escape);
    EXPECT_TRUE(clicked(&w, idCancel));
}

TEST_F(ResizableWindowGuiTest, ResizedByTheUserOrTheModelItsControlsFollowTheirBits) {
    Window& w = openModeless("ResizableGuiTest");
    QWidget* top = QtBackend::windowWidget(w);
    const QSize least = templateSize(w);
    const BaseUnits b = QtBackend::baseUnits(w);

    top->resize(least + QSize(60, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->size() == least + QSize(60, 40); }, 5000));
    expectPlaces(w, 60, 40);
    // The model has the size in whole dialog units.
    EXPECT_EQ(windowSize(w), (Size{(least.width() + 60) * 4 / b.x, (least.height() + 40) * 8 / b.y}));

    // Never below the template's size.
    top->resize(10, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->size() == least; }, 5000));
    expectPlaces(w, 0, 0);
    EXPECT_EQ(windowSize(w), (Size{200, 122}));

    // A size the model is given: the window takes it.
    EXPECT_TRUE(user::resize(w, 260, 150));
    const QSize asked(unitsToPixelsX(260, b), unitsToPixelsY(150, b));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->size() == asked; }, 5000));
    expectPlaces(w, asked.width() - least.width(), asked.height() - least.height());
    EXPECT_EQ(windowSize(w), (Size{260, 150}));
}

TEST_F(ResizableWindowGuiTest, AWindowThatIsNotResizableKeepsItsFixedSize) {
    Window& w = openModeless("ResizableGuiFixed");
    QWidget* top = QtBackend::windowWidget(w);
    EXPECT_EQ(top->windowType(), Qt::Dialog);
    EXPECT_EQ(top->minimumSize(), templateSize(w));
    EXPECT_EQ(top->maximumSize(), templateSize(w));
    EXPECT_EQ(top->findChild<QSizeGrip*>(), nullptr);
    EXPECT_FALSE(user::resize(w, 260, 150));
    EXPECT_EQ(top->size(), templateSize(w));
    expectPlaces(w, 0, 0);
}

// A modal dialog is modal to the whole application: a click on the modeless window goes nowhere
// while it is open, but the window's timers fire. Afterwards the same click reaches it.
TEST_F(ResizableWindowGuiTest, AModalDialogBlocksTheInputOfTheModelessWindowButNotItsTimers) {
    Window& w = openModeless("ResizableGuiTest");
    QWidget* top = QtBackend::windowWidget(w);
    QWidget* send = QtBackend::controlWidget(w, sendButton);
    const auto clickSend = [top, send] {
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          send->mapTo(top, send->rect().center()));
    };
    setTimer(w, 1, 1);
    int firedWhileModal = 0;
    bool clickedWhileModal = true;
    QTimer::singleShot(0, [&] {
        clickSend();
        const int atOpen = timerEvents(&w);
        EXPECT_TRUE(QTest::qWaitFor([&] { return timerEvents(&w) >= atOpen + 3; }, 5000));
        firedWhileModal = timerEvents(&w) - atOpen;
        clickedWhileModal = clicked(&w, sendButton);
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(runModal(main, "ResizableGuiFixed", record), idCancel);
    EXPECT_GE(firedWhileModal, 3);
    EXPECT_FALSE(clickedWhileModal);
    clickSend();
    EXPECT_TRUE(clicked(&w, sendButton));
}

}  // namespace
}  // namespace ui::test
