// The busy state of the shared model on the scripted backend: nested scopes, the refreshes
// while a wait goes on, and the windows painted at once. What the Qt backend shows meanwhile is
// tested on Qt (tests/gui/busy_gui_test.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/headless/headless.h"

namespace ui {
namespace {

constexpr ControlTemplate controls[] = {{ControlKind::Button, idCancel, "Cancel", 10, 10, 40, 14}};
constexpr DialogTemplate dialog{"BusyTest", "Busy", 0, 0, 60, 40, "MS Sans Serif", 8, nullptr, controls};
constexpr DialogTemplate mainTemplate{"BusyTestMain", "Main", 0, 0, 60, 40, "Arial", 10, nullptr, controls};
// Makes the templates known by name, which is how createMainWindow and createModeless find them
// below.
const Registered registered[] = {Registered{dialog}, Registered{mainTemplate}};

// Global because the window handler is a plain function with no state of its own; SetUp empties it
// for each test.
std::vector<int> userMessages;
bool record(Window&, const Event& e) {
    if (e.type == EventType::User) userMessages.push_back(e.message);
    return true;
}

class BusyTest : public ::testing::Test {
protected:
    // The backend is one shared object, so it is reset before the main window is made and again in
    // TearDown.
    void SetUp() override {
        headless().reset();
        userMessages.clear();
        main = createMainWindow("BusyTestMain", record);
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override { headless().reset(); }
    Window* main = nullptr;
};

TEST_F(BusyTest, ADelayedScopeShowsTheProgramBusyOnlyOnceItsWaitHasLasted) {
    {
        // The delay is in milliseconds, so this scope is gone long before its minute is up, and
        // the refresh inside it must not show the busy state early.
        const BusyScope quick(60'000);  // a wait that ends long before its delay
        refreshWhileBusy();
        EXPECT_FALSE(headless().busy);
    }
    EXPECT_FALSE(headless().busy);
    {
        const BusyScope slow(20);
        EXPECT_FALSE(headless().busy) << "not before the delay";
        // Normally ends after about 20 ms. The bound gives up after 5000 sleeps of at least 1 ms,
        // so a state that never turns busy fails the check below instead of hanging the test.
        for (int i = 0; i < 5000 && !headless().busy; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            refreshWhileBusy();
        }
        EXPECT_TRUE(headless().busy);
        const BusyScope inner;  // a nested scope changes nothing
        EXPECT_TRUE(headless().busy);
    }
    EXPECT_FALSE(headless().busy);
}

TEST_F(BusyTest, ScopesNestAndTheOutermostEndsTheBusyState) {
    EXPECT_FALSE(headless().busy);
    {
        const BusyScope outer;
        EXPECT_TRUE(headless().busy);
        {
            const BusyScope inner;
            EXPECT_TRUE(headless().busy);
        }
        // The end of the inner scope must not clear the state while the outer one lives.
        EXPECT_TRUE(headless().busy);
    }
    EXPECT_FALSE(headless().busy);
}

TEST_F(BusyTest, RefreshesAreCountedAndDeliverNoPostedEvent) {
    // Posted before the scope opens, so the event is already waiting during both refreshes and
    // would be delivered if they pumped messages.
    postEvent(*main, Event{EventType::User, 0, Notify::None, 0, 1200});
    {
        const BusyScope busy;
        refreshWhileBusy();
        refreshWhileBusy();
        EXPECT_TRUE(userMessages.empty());
    }
    // The count outlasts the scope; only the reset further down brings it back to 0.
    EXPECT_EQ(headless().busyRefreshes, 2);
    pumpMessages();
    EXPECT_EQ(userMessages, std::vector<int>{1200});
    headless().reset();
    EXPECT_EQ(headless().busyRefreshes, 0);
}

TEST_F(BusyTest, PaintNowRecordsTheWindowsItPainted) {
    Window* dlg = createModeless(main, "BusyTest", record);
    ASSERT_NE(dlg, nullptr);
    paintNow(*dlg);
    paintNow(*main);
    // The order is that of the calls, not of creation, and the names are those of the templates
    // rather than the captions "Busy" and "Main".
    EXPECT_EQ(headless().paintedNow, (std::vector<std::string>{"BusyTest", "BusyTestMain"}));
}

}  // namespace
}  // namespace ui
