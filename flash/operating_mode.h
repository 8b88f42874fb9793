// The operating modes of a module's two channels as the mode commands carry them, and what the
// positions of the module's mode switch fix.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vorn {

struct OperatingModeRecord {
    std::uint8_t location = 0;     // 0 "Local", 1 "Remote"
    std::uint8_t rs232Mode = 0;    // 0 user defined, 1 dedicated, 2 library, 3 Pavo
    std::uint8_t rs422Mode = 0;    // 0 user defined, 1 dedicated, 2 library
    std::uint8_t channelMode = 1;  // 1 "Stand Alone", 0 "Interlock"
    friend bool operator==(const OperatingModeRecord&, const OperatingModeRecord&) = default;
};
static_assert(sizeof(OperatingModeRecord) == 4);

// The mode switch at 9 puts the module online; 0..7 are offline modes.
constexpr int onlineModeSwitch = 9;

// The modes an offline switch position fixes (location stays 0); nothing for the other
// positions, whose modes are those the module reports.
std::optional<OperatingModeRecord> fixedModes(int modeSwitch);

// The line under the modes: "Mode switch number : %d [Online Mode]" for 9, "... [Offline Mode]"
// for 0..7, empty for any other position.
std::string modeSwitchLine(int modeSwitch);

}  // namespace vorn
