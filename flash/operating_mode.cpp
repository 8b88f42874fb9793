#include "flash/operating_mode.h"

#include <cstdio>
#include <iterator>

namespace vorn {
namespace {

// switch position = index | rs232Mode | rs422Mode | channelMode
constexpr OperatingModeRecord offlineModes[] = {
    {0, 0, 0, 0},  // 0: user defined on both sides, interlock
    {0, 1, 1, 0},  // 1: dedicated on both sides, interlock
    {0, 0, 0, 1},  // 2: user defined on both sides, stand alone
    {0, 1, 1, 1},  // 3: dedicated on both sides, stand alone
    {0, 0, 1, 1},  // 4
    {0, 1, 0, 1},  // 5
    {0, 3, 0, 1},  // 6: Pavo on the RS-232C side
    {0, 3, 1, 1},  // 7
};

}  // namespace

std::optional<OperatingModeRecord> fixedModes(int modeSwitch) {
    if (modeSwitch < 0 || modeSwitch >= static_cast<int>(std::size(offlineModes))) return std::nullopt;
    return offlineModes[modeSwitch];
}

std::string modeSwitchLine(int modeSwitch) {
    const char* format = nullptr;
    if (modeSwitch == onlineModeSwitch) format = "Mode switch number : %d [Online Mode]";
    if (fixedModes(modeSwitch)) format = "Mode switch number : %d [Offline Mode]";
    if (!format) return {};
    char text[64];
    std::snprintf(text, sizeof text, format, modeSwitch);
    return text;
}

}  // namespace vorn
