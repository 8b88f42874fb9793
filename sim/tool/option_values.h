// The values of vorn-sim's options: numbers within bounds and "SLOT:SIDE:REST" channels. A bad
// value ends the program with "vorn-sim: OPTION: ..." (sim/tool/fail.h).
#pragma once

#include <optional>
#include <string_view>

namespace sim_tool {

// The number the whole text is, in the base; nothing for an empty text, a sign, other
// characters or a value beyond long.
std::optional<long> number(std::string_view text, int base = 10);
// Ends the program with "vorn-sim: OPTION: bad value 'TEXT'".
[[noreturn]] void badValue(std::string_view option, std::string_view text);
// A number from lo to hi.
long numberOption(std::string_view option, std::string_view text, long lo, long hi, int base = 10);

// A channel of a module: its slot and side (0 the RS-232C side "232", 1 the RS-422 side "422").
struct ChannelKey {
    int slot = 0;
    int side = 0;

    bool operator==(const ChannelKey&) const = default;
};

// "SLOT:SIDE:REST": the channel, and rest set to REST.
ChannelKey channelKeyOf(std::string_view option, std::string_view text, std::string_view& rest);

}  // namespace sim_tool
