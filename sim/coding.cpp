/*
 * Converts between numbers and their digit characters, and sums characters for the block check.
 */
#include "sim/coding.h"

namespace sim::coding {
namespace {

std::optional<int> nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

}  // namespace

void appendHex(std::string& out, std::uint8_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // 0x4F appends '4', then 'F'.
    out += digits[value >> 4];
    out += digits[value & 0x0F];
}

std::optional<std::uint8_t> hexValue(char high, char low) {
    const auto h = nibble(high);
    const auto l = nibble(low);
    if (!h || !l) return std::nullopt;
    // '4' and 'F' give 4 * 16 + 15 = 79.
    return static_cast<std::uint8_t>(*h * 16 + *l);
}

std::uint8_t checkSum(std::string_view chars) {
    unsigned sum = 0;
    for (char c : chars) sum += static_cast<unsigned char>(c);
    // Keeps the low eight bits: a sum of 0x1A5 gives 0xA5.
    return static_cast<std::uint8_t>(sum);
}

std::optional<int> decimalValue(char high, char low) {
    if (high < '0' || high > '9' || low < '0' || low > '9') return std::nullopt;
    return (high - '0') * 10 + (low - '0');
}

}  // namespace sim::coding
