// The modes the offline positions of the mode switch fix, and the mode-switch line.
#include "flash/operating_mode.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(OperatingMode, OfflinePositionsFixTheModes) {
    // switch | rs232Mode | rs422Mode | channelMode
    const struct {
        int modeSwitch;
        std::uint8_t rs232, rs422, channel;
    } cases[] = {
        {0, 0, 0, 0}, {1, 1, 1, 0}, {2, 0, 0, 1}, {3, 1, 1, 1},
        {4, 0, 1, 1}, {5, 1, 0, 1}, {6, 3, 0, 1}, {7, 3, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixedModes(c.modeSwitch), (OperatingModeRecord{0, c.rs232, c.rs422, c.channel}))
            << c.modeSwitch;
    for (int other : {-1, 8, 9, 10, 255}) EXPECT_FALSE(fixedModes(other)) << other;
}

TEST(OperatingMode, ModeSwitchLine) {
    // switch | line
    const std::pair<int, const char*> cases[] = {
        {9, "Mode switch number : 9 [Online Mode]"},
        {0, "Mode switch number : 0 [Offline Mode]"},
        {7, "Mode switch number : 7 [Offline Mode]"},
        {8, ""},
        {255, ""},
    };
    for (const auto& [modeSwitch, line] : cases) EXPECT_EQ(modeSwitchLine(modeSwitch), line) << modeSwitch;
}

}  // namespace
}  // namespace vorn
