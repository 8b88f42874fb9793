// The windows' timers on the headless backend, by a replaced clock: a timer fires at the first
// pump once its period has passed, once however many periods passed, and counts on from that
// pump; a killed or restarted timer and the timers of a destroyed window fire no more when due;
// a procedure handling a Timer event gets no other one of its window meanwhile. Qt's delivery
// from the event loop is in tests/gui/timer_gui_test.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/headless/headless.h"

namespace ui {
namespace {

constexpr DialogTemplate timerDialog{"TimerTest", "Timers", 0, 0, 100, 50, "MS Sans Serif", 8, nullptr, {}};
const Registered registered{timerDialog};

std::uint32_t now = 0;
using Fired = std::vector<std::pair<const Window*, int>>;  // window, timer id
Fired fired;
std::function<void(Window&, int)> onTimer;

bool record(Window& w, const Event& e) {
    if (e.type != EventType::Timer) return false;
    fired.emplace_back(&w, e.id);
    if (onTimer) onTimer(w, e.id);
    return true;
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless().reset();
        now = 1000;
        setClock([] { return now; });
        fired.clear();
        onTimer = nullptr;
        a = createModeless(nullptr, "TimerTest", record);
        b = createModeless(nullptr, "TimerTest", record);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
    }
    void TearDown() override {
        headless().reset();
        setClock({});
    }

    // Moves the clock on, pumps once and returns what fired at that pump.
    static Fired pumpAfter(std::uint32_t ms) {
        now += ms;
        fired.clear();
        pumpMessages();
        return fired;
    }

    Window* a = nullptr;
    Window* b = nullptr;
};

TEST_F(TimerTest, ATimerFiresOnceAtTheFirstPumpAfterItsPeriodAndCountsOnFromThere) {
    setTimer(*a, 1, 100);
    setTimer(*b, 2, 250);
    struct Step {
        std::uint32_t ms;
        Fired fired;
    };
    // the clock's move before the pump (from 1000), what that pump fires
    const Step steps[] = {
        {99, {}},                      // 1099
        {1, {{a, 1}}},                 // 1100: the first period
        {100, {{a, 1}}},               // 1200
        {50, {{b, 2}}},                // 1250
        {450, {{a, 1}, {b, 2}}},       // 1700: five periods of 1 and almost two of 2 passed, each fires once
        {0, {}},                       // the same time again
        {99, {}},                      // 1799: the next period counts from 1700
        {1, {{a, 1}}},                 // 1800
        {1u << 31, {{a, 1}, {b, 2}}},  // half the clock's range later: still a difference, not a wrap
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(now + s.ms);
        EXPECT_EQ(pumpAfter(s.ms), s.fired);
    }
    // A turn of the main loop delivers what is due as a pump does.
    now += 100;
    fired.clear();
    runMainLoop();
    EXPECT_EQ(fired, (Fired{{a, 1}}));
}

TEST_F(TimerTest, APeriodOfNoTimeFiresAtEveryPump) {
    setTimer(*a, 5, 0);
    EXPECT_EQ(pumpAfter(0), (Fired{{a, 5}}));
    EXPECT_EQ(pumpAfter(0), (Fired{{a, 5}}));
}

TEST_F(TimerTest, KilledRestartedAndDestroyedTimersFireNoMoreWhenDue) {
    setTimer(*a, 1, 100);
    setTimer(*a, 2, 100);
    setTimer(*b, 3, 100);
    killTimer(*a, 1);
    killTimer(*a, 99);  // no such timer: nothing changes
    now += 80;
    setTimer(*b, 3, 100);  // restarted: counts from 1080
    EXPECT_EQ(pumpAfter(20), (Fired{{a, 2}}));
    EXPECT_EQ(pumpAfter(80), (Fired{{b, 3}}));
    setTimer(*b, 3, 40);  // a new period for the same timer, from now
    EXPECT_EQ(pumpAfter(40), (Fired{{a, 2}, {b, 3}}));

    destroyWindow(*a);
    EXPECT_EQ(pumpAfter(500), (Fired{{b, 3}}));
}

TEST_F(TimerTest, AWindowThatDestroysItselfFromItsTimerLeavesTheOthersToFire) {
    setTimer(*a, 1, 100);
    setTimer(*a, 2, 100);
    setTimer(*b, 3, 100);
    onTimer = [](Window& w, int id) {
        if (id != 1) return;
        destroyWindow(w);
        setTimer(w, 4, 0);  // a destroyed window takes no timer
    };
    EXPECT_EQ(pumpAfter(100), (Fired{{a, 1}, {b, 3}}));
    EXPECT_FALSE(isWindowAlive(a));
    EXPECT_EQ(pumpAfter(100), (Fired{{b, 3}}));
}

// A procedure that pumps from its Timer event (a wait, a message loop) gets no Timer event of its
// window meanwhile; the other windows' timers go on, and its own fire when its event is over.
TEST_F(TimerTest, NoTimerEventReachesAProcedureWhileItHandlesOne) {
    setTimer(*a, 1, 100);
    setTimer(*a, 2, 100);
    setTimer(*b, 3, 100);
    int inner = 0;
    onTimer = [&inner](Window&, int id) {
        if (id != 1 || inner++ > 0) return;
        now += 100;
        pumpMessages();
    };
    EXPECT_EQ(pumpAfter(100), (Fired{{a, 1}, {b, 3}, {a, 2}}));
    // 1 fired at 1100 and 2 at 1100 too (the pump's time); 3 at 1200, inside 1's event.
    EXPECT_EQ(pumpAfter(0), (Fired{{a, 1}, {a, 2}}));
    EXPECT_EQ(pumpAfter(100), (Fired{{a, 1}, {a, 2}, {b, 3}}));
}

}  // namespace
}  // namespace ui
