// The text forms of frame definitions: header and tail lists as bracketed tokens ([STX][a]) and
// hex constants as digit pairs. Pure functions over text and bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "document/frame_image.h"

namespace vorn {

// A control-character name of at most three characters and its code.
struct Mnemonic {
    char name[4];
    std::uint8_t code;
};

// The tail table is the header table followed by BCC for the marker byte.
inline constexpr std::array<Mnemonic, 34> tailMnemonics{{
    {"NUL", 0x00}, {"STX", 0x02}, {"ETX", 0x03}, {"EOT", 0x04},      {"ACK", 0x06}, {"NAK", 0x15},
    {"SOH", 0x01}, {"ENQ", 0x05}, {"BEL", 0x07}, {"BS", 0x08},       {"HT", 0x09},  {"LF", 0x0A},
    {"VT", 0x0B},  {"FF", 0x0C},  {"CR", 0x0D},  {"SO", 0x0E},       {"S1", 0x0F},  {"DLE", 0x10},
    {"DC1", 0x11}, {"DC2", 0x12}, {"DC3", 0x13}, {"DC4", 0x14},      {"SYN", 0x16}, {"ETB", 0x17},
    {"CAN", 0x18}, {"EM", 0x19},  {"SUB", 0x1A}, {"ESC", 0x1B},      {"FS", 0x1C},  {"GS", 0x1D},
    {"RS", 0x1E},  {"US", 0x1F},  {"DEL", 0x7F}, {"BCC", bccMarker},
}};
inline constexpr std::span<const Mnemonic, 33> headerMnemonics{tailMnemonics.data(), 33};

using ControlList = std::span<const std::uint8_t, listBytes>;

// The list up to its first listEnd as tokens; bytes the table does not name give no text.
std::string formatControlText(ControlList list, std::span<const Mnemonic> table);
// Stores the bytes of the text's closed tokens from list[0] on, at most eight; the caller has
// filled the list with listEnd.
void parseControlText(std::string_view text, std::span<const Mnemonic> table,
                      std::span<std::uint8_t, listBytes> list);
// The bytes of the digit pairs into out; 0 for a refused text (empty, odd length, a character
// that is not a hex digit, a pair 00, or more pairs than out holds).
int parseHexConstant(std::string_view text, std::span<std::uint8_t> out);
// Two upper-case digits per byte.
std::string formatHexConstant(std::span<const std::uint8_t> bytes);

}  // namespace vorn
