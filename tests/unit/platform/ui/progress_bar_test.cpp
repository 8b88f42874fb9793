// A progress bar in the shared model: its percentage, clamped to 0..100; no other control has one.
#include <gtest/gtest.h>

#include "platform/ui/headless/headless.h"

namespace ui {
namespace {

constexpr ControlTemplate controls[] = {
    {ControlKind::ProgressBar, 10, "", 10, 10, 40, 10},
    {ControlKind::Label, 11, "", 10, 30, 40, 8},
};
constexpr DialogTemplate mainTemplate{
    "ProgressTestMain", "Main", 0, 0, 60, 50, "Arial", 10, nullptr, controls};
const Registered registered{mainTemplate};

bool nothing(Window&, const Event&) { return true; }

TEST(ProgressBar, KeepsThePercentageWithinItsRange) {
    headless().reset();
    Window* main = createMainWindow("ProgressTestMain", nothing);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(progress(*main, 10), 0);
    // percentage set -> percentage kept
    const std::pair<int, int> table[] = {{57, 57}, {100, 100}, {0, 0}, {250, 100}, {-5, 0}, {1, 1}};
    for (const auto& [set, kept] : table) {
        setProgress(*main, 10, set);
        EXPECT_EQ(progress(*main, 10), kept) << set;
    }
    setProgress(*main, 11, 50);  // a label has no percentage
    EXPECT_EQ(progress(*main, 11), 0);
    EXPECT_EQ(progress(*main, 99), 0);
    headless().reset();
}

}  // namespace
}  // namespace ui
