// What the user types and clicks while the program waits, in the real window: none of it reaches
// the program during the wait, and all of it does afterwards, in its order and once, without
// waiting for some later event of the window system.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <thread>

#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/templates.h"
#include "x11/x11_support.h"
#include "x11/x_input.h"

namespace vorn::testing {
namespace {

constexpr int nameEdit = 10;
constexpr int countButton = 11;
constexpr ui::ControlTemplate controls[] = {
    {ui::ControlKind::Edit, nameEdit, "", 10, 10, 80, 12, ui::style::autoHScroll},
    {ui::ControlKind::Button, countButton, "Count", 10, 30, 50, 14},
};
constexpr ui::DialogTemplate dialog{"BusyX11Test",   "Busy", 20,      20,      100, 50,
                                    "MS Sans Serif", 8,      nullptr, controls};
const ui::Registered registered{dialog};

int clicks = 0;
bool countClicks(ui::Window&, const ui::Event& e) {
    if (e.type == ui::EventType::Command && e.id == countButton && e.code == ui::Notify::Clicked) ++clicks;
    return true;
}

class BusyX11Test : public RealWindowTest {};

TEST_F(BusyX11Test, InputDuringAWaitArrivesAfterItInOrderAndOnce) {
    clicks = 0;
    ui::Window* w = ui::createModeless(nullptr, "BusyX11Test", countClicks);
    ASSERT_NE(w, nullptr);
    QWidget* top = ui::QtBackend::windowWidget(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->windowHandle()->isExposed(); }, 10'000));
    auto* edit = widget<QLineEdit>(*w, nameEdit);
    auto* button = widget<QPushButton>(*w, countButton);
    edit->activateWindow();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 10'000));
    const QPoint at = button->mapToGlobal(button->rect().center());

    // The user types "xy" and then clicks the button, from beside the program, while it waits;
    // then the window is moved, which the program hears of after all that input.
    const unsigned long window = static_cast<unsigned long>(top->winId());
    const QPoint moved = top->pos() + QPoint(40, 30);
    std::atomic<bool> given{false};
    {
        const ui::BusyScope busy;
        std::thread user([&] {
            XInput x(xDisplay);
            if (!x.usable()) return;
            x.typeText("xy");
            x.click(at.x(), at.y());
            x.moveWindow(window, moved.x(), moved.y());
            given = true;
        });
        // The wait, the windows kept painted, until the program has heard of the move.
        QElapsedTimer waited;
        waited.start();
        while (top->pos() != moved && waited.elapsed() < 10'000) ui::refreshWhileBusy();
        // A longer wait goes on refreshing: what the move itself posted is handled within it.
        for (int k = 0; k < 3; ++k) ui::refreshWhileBusy();
        user.join();
        EXPECT_EQ(top->pos(), moved);
        EXPECT_EQ(edit->text(), "");
        EXPECT_EQ(clicks, 0);
    }
    ASSERT_TRUE(given) << "the X server takes no input from XTest";
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks > 0; }, 10'000));
    EXPECT_EQ(edit->text(), "xy");
    EXPECT_EQ(ui::getText(*w, nameEdit), "xy");
    QTest::qWait(0);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vorn::testing
