// The rack's own character coding: control bytes, hexadecimal digits and the block check.
// Written apart from the editor's link coding on purpose, so that each checks the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim::coding {

constexpr std::uint8_t STX = 0x02;
constexpr std::uint8_t ETX = 0x03;
constexpr std::uint8_t EOT = 0x04;
constexpr std::uint8_t ACK = 0x06;
constexpr std::uint8_t NAK = 0x15;

// Appends the byte as two upper-case hexadecimal digits, high nibble first.
void appendHex(std::string& out, std::uint8_t value);
// The value of two hexadecimal digits of either case; nothing when one is not a digit.
std::optional<std::uint8_t> hexValue(char high, char low);
// The 8-bit sum of the character codes.
std::uint8_t checkSum(std::string_view chars);
// The value of two decimal digits; nothing when one is not a digit.
std::optional<int> decimalValue(char high, char low);

}  // namespace sim::coding
