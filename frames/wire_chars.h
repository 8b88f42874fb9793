// Hexadecimal characters as the wire carries them: converted array elements and the check in
// the ASCII data type. Either case is read; upper case is written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vorn::frames {

// The digit's value, or -1 for a character that is no hexadecimal digit.
constexpr int hexValue(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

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

// The bytes as digit pairs with the separator between them: "02 31 03" with " ", "023103" with "".
inline std::string hexText(std::span<const std::uint8_t> bytes, const char* separator) {
    std::string out;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (k > 0) out += separator;
        out += hexText(bytes[k]);
    }
    return out;
}

}  // namespace vorn::frames
