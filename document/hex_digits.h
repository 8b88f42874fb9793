// Hexadecimal digit pairs, the one home of them: the wire's (requests and answers to the module,
// converted array elements and the check in the ASCII data type), hex constants typed into the
// editor, and the escapes of the settings file. Either case is read; upper case is written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vorn {

// Each character's value as a hexadecimal digit, -1 for one that is none.
inline constexpr std::array<std::int8_t, 256> hexDigitValues = [] {
    std::array<std::int8_t, 256> t{};
    for (int k = 0; k < 256; ++k)
        t[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(k >= '0' && k <= '9'   ? k - '0'
                                                                  : k >= 'A' && k <= 'F' ? k - 'A' + 10
                                                                  : k >= 'a' && k <= 'f' ? k - 'a' + 10
                                                                                         : -1);
    return t;
}();

// The digit's value, or -1 for a character that is no hexadecimal digit.
constexpr int hexValue(std::uint8_t c) { return hexDigitValues[c]; }

// The byte whose digits the two characters are; nothing when either is no hexadecimal digit.
constexpr std::optional<std::uint8_t> hexPair(std::uint8_t high, std::uint8_t low) {
    if (hexValue(high) < 0 || hexValue(low) < 0) return std::nullopt;
    return static_cast<std::uint8_t>(hexValue(high) * 16 + hexValue(low));
}

constexpr std::array<std::uint8_t, 2> hexChars(std::uint8_t value) {
    constexpr const char* digits = "0123456789ABCDEF";
    return {static_cast<std::uint8_t>(digits[value >> 4]), static_cast<std::uint8_t>(digits[value & 0x0F])};
}

// The byte as its two digits: "7A".
inline std::string hexText(std::uint8_t value) {
    const auto c = hexChars(value);
    return {static_cast<char>(c[0]), static_cast<char>(c[1])};
}

// The bytes as digit pairs appended to out, a blank between two when spaced: "02 31 03", "023103".
inline void appendHex(std::string& out, std::span<const std::uint8_t> bytes, bool spaced) {
    if (bytes.empty()) return;
    const std::size_t step = spaced ? 3 : 2;
    std::size_t at = out.size();
    out.resize(at + bytes.size() * step - (spaced ? 1 : 0), ' ');
    for (const std::uint8_t b : bytes) {
        const auto c = hexChars(b);
        out[at] = static_cast<char>(c[0]);
        out[at + 1] = static_cast<char>(c[1]);
        at += step;
    }
}

// The bytes as digit pairs with the separator between them: "02 31 03" with " ", "023103" with "".
inline std::string hexText(std::span<const std::uint8_t> bytes, const char* separator) {
    std::string out;
    if (separator[0] == '\0' || (separator[0] == ' ' && separator[1] == '\0')) {
        appendHex(out, bytes, separator[0] == ' ');
        return out;
    }
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (k > 0) out += separator;
        out += hexText(bytes[k]);
    }
    return out;
}

}  // namespace vorn
