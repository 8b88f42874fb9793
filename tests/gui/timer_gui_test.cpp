// The windows' timers on Qt: their events reach the procedure from the event loop (the loop
// itself, a pump, a message box's loop) but never from inside refreshWhileBusy, nor while the
// procedure is handling a Timer event of its window; a killed timer and a destroyed window's
// timers stop. The rules on the model's clock are in tests/unit/platform/ui/timer_test.cpp.
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "gui/gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

constexpr DialogTemplate dialog{"TimerGuiTest", "Timers", 20, 20, 100, 40, "MS Sans Serif", 8, nullptr, {}};
const Registered registered{dialog};

// Every Timer event, by window and timer id; and those a window got while handling one of its own.
std::vector<std::pair<const Window*, int>> events;
std::set<const Window*> handling;
int inside = 0;
std::function<void(Window&, int)> onTimer;

bool record(Window& w, const Event& e) {
    if (e.type != EventType::Timer) return false;
    events.emplace_back(&w, e.id);
    if (!handling.insert(&w).second) ++inside;
    if (onTimer) onTimer(w, e.id);
    handling.erase(&w);
    return true;
}

int count(const Window* w, int id) {
    return static_cast<int>(std::count(events.begin(), events.end(), std::pair{w, id}));
}

// Long enough for a timer of 1 ms to be due; the assertions never rest on the time it takes.
void letTimersComeDue() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

class TimerGuiTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        events.clear();
        handling.clear();
        inside = 0;
        onTimer = nullptr;
    }
    void TearDown() override {
        onTimer = nullptr;
        QtTest::TearDown();
    }

    static Window& open() {
        Window* w = createModeless(nullptr, "TimerGuiTest", record);
        EXPECT_NE(w, nullptr);
        return *w;
    }
};

TEST_F(TimerGuiTest, TimerEventsComeFromTheEventLoopAndThePumpButNotFromARefresh) {
    Window& w = open();
    setTimer(w, 1, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(&w, 1) >= 3; }, 5000));

    const int before = count(&w, 1);
    letTimersComeDue();
    pumpMessages();
    EXPECT_GT(count(&w, 1), before);

    {
        const BusyScope busy;
        const int atStart = count(&w, 1);
        for (int i = 0; i < 5; ++i) {
            letTimersComeDue();
            refreshWhileBusy();
        }
        paintNow(w);
        EXPECT_EQ(count(&w, 1), atStart);
    }
    const int afterWait = count(&w, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(&w, 1) > afterWait; }, 5000));
    EXPECT_EQ(inside, 0);
}

// A message box opened from a Timer event runs a loop of its own: the window's other timers wait
// for the event to end, while the loop goes on with the other windows' timers.
TEST_F(TimerGuiTest, NoTimerEventArrivesWhileTheProcedureHandlesOne) {
    Window& w = open();
    Window& other = open();
    int othersInBox = 0;
    int ownInBox = -1;
    bool boxShown = false;
    onTimer = [&](Window& win, int id) {
        if (&win == &other) {
            if (boxShown) ++othersInBox;
            return;
        }
        if (id != 1 || ownInBox >= 0) return;
        boxShown = true;
        const int ownBefore = count(&w, 2);
        QTimer::singleShot(0, [&] {
            // Answered once the other window's timer has fired a few times inside the box's loop.
            EXPECT_TRUE(QTest::qWaitFor([&] { return othersInBox >= 3; }, 5000));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Ok)->click();
        });
        messageBox(&win, "Waiting", "Timer", Icon::Information, Buttons::Ok);
        ownInBox = count(&w, 2) - ownBefore;
        boxShown = false;
    };
    setTimer(w, 1, 1);
    setTimer(w, 2, 1);
    setTimer(other, 3, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ownInBox >= 0; }, 5000));
    EXPECT_GE(othersInBox, 3);
    EXPECT_EQ(ownInBox, 0);
    EXPECT_EQ(inside, 0);
    // Once the event is over, the window's timers fire again.
    const int after = count(&w, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(&w, 2) > after && count(&w, 1) > 1; }, 5000));
}

TEST_F(TimerGuiTest, AKilledTimerAndADestroyedWindowsTimersStop) {
    Window& w = open();
    Window* gone = &open();
    onTimer = [](Window& win, int id) {
        if (id == 1) killTimer(win, 1);
    };
    setTimer(w, 1, 1);
    setTimer(w, 2, 1);
    setTimer(*gone, 2, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(&w, 2) >= 3 && count(gone, 2) >= 3; }, 5000));
    destroyWindow(*gone);
    EXPECT_EQ(w.timers.size(), 1u);
    const int goneBefore = count(gone, 2);
    const int before = count(&w, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count(&w, 2) >= before + 5; }, 5000));
    EXPECT_EQ(count(gone, 2), goneBefore);
    EXPECT_EQ(count(&w, 1), 1);
}

}  // namespace
}  // namespace ui::test
