/*
 * Checks numbers and channel keys in option texts. A bad one ends the program through fail, except
 * in number, which hands its caller an empty result.
 */
#include "sim/tool/option_values.h"

#include <charconv>
#include <string>

#include "sim/sim.h"
#include "sim/tool/fail.h"

namespace sim_tool {

// The whole text must be digits of the base, with at most a leading minus: 12x, +5 and 0x10 give
// nothing.
std::optional<long> number(std::string_view text, int base) {
    long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

void badValue(std::string_view option, std::string_view text) {
    fail(std::string(option) + ": bad value '" + std::string(text) + "'");
}

long numberOption(std::string_view option, std::string_view text, long lo, long hi, int base) {
    const auto v = number(text, base);
    if (!v || *v < lo || *v > hi) badValue(option, text);
    return *v;
}

// 3:422:A:B gives slot 3, side 1 and rest A:B; rest is a view into text and may be empty, which
// callers must check.
ChannelKey channelKeyOf(std::string_view option, std::string_view text, std::string_view& rest) {
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) fail(std::string(option) + ": expected SLOT:SIDE:VALUE");
    const long slot = numberOption(option, text.substr(0, first), 0, sim::slotCount - 1);
    const std::string_view side = text.substr(first + 1, second - first - 1);
    if (side != "232" && side != "422") fail(std::string(option) + ": SIDE is 232 or 422");
    rest = text.substr(second + 1);
    return ChannelKey{static_cast<int>(slot), side == "232" ? 0 : 1};
}

}  // namespace sim_tool
