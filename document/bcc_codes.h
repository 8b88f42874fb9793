// The codes of a BccSpec's bytes, as the BCC Setting dialog stores them and the block check reads
// them: the rule (byte 0), the mask operator (byte 1, applied with the mask value of byte 2), the
// data type of the check's place (byte 3), the complement and the counting of doubled characters
// (bccOptions, byte 13) and the control character that goes doubled (byte 14). A file may hold any
// value in any byte, so the accessors give the code as it stands; a code that no dialog stores
// has no enumerator.
#pragma once

#include <cstdint>
#include <optional>

#include "document/frame_image.h"

namespace vorn {

// bccRule: "Default", "SUM 1", "SUM 2", "XOR 1", "XOR 2", "MUL 1", "MUL 2".
enum class BccRule : std::uint8_t { defaultRule = 1, sum1, sum2, xor1, xor2, mul1, mul2 };
// maskOp, with maskValue: "&", "|", "^".
enum class MaskOp : std::uint8_t { bitAnd = 1, bitOr, bitXor };
// bccDataType: the check as two hexadecimal digits (ASCII) or as one byte (Hex, which the dialog
// shows for every code but ASCII's).
enum class BccDataType : std::uint8_t { ascii = 1, hex };
// Bits 0-3 of bccOptions: "NONE", "1's COMP" (bitwise not), "2's COMP" (negation modulo 256).
enum class Complement : std::uint8_t { none = 0, ones, twos };

constexpr std::uint8_t codeOf(BccRule r) { return static_cast<std::uint8_t>(r); }
constexpr std::uint8_t codeOf(MaskOp m) { return static_cast<std::uint8_t>(m); }
constexpr std::uint8_t codeOf(BccDataType t) { return static_cast<std::uint8_t>(t); }
constexpr std::uint8_t codeOf(Complement c) { return static_cast<std::uint8_t>(c); }

// Whether a rule code is one of the seven the dialog offers.
constexpr bool isKnownRule(std::uint8_t rule) {
    return rule >= codeOf(BccRule::defaultRule) && rule <= codeOf(BccRule::mul2);
}
// SUM 2, XOR 2 and MUL 2 take a mask; the others do not.
constexpr bool usesMask(BccRule r) { return r == BccRule::sum2 || r == BccRule::xor2 || r == BccRule::mul2; }

constexpr BccRule ruleOf(const BccSpec& b) { return BccRule{b.bccRule}; }
constexpr MaskOp maskOpOf(const BccSpec& b) { return MaskOp{b.maskOp}; }
constexpr bool asciiCheckOf(const BccSpec& b) { return b.bccDataType == codeOf(BccDataType::ascii); }

// bccOptions: the complement in bits 0-3; in bits 4-7 a count that, when not 0, makes the check
// count both characters of a doubled pair instead of one.
constexpr std::uint8_t complementBits = 0x0F;
constexpr int countDoubledShift = 4;
constexpr std::uint8_t complementCode(std::uint8_t options) { return options & complementBits; }
constexpr std::uint8_t countDoubledCode(std::uint8_t options) { return options >> countDoubledShift; }
constexpr std::uint8_t bccOptionsOf(unsigned countDoubled, unsigned complement) {
    return static_cast<std::uint8_t>(countDoubled << countDoubledShift | (complement & complementBits));
}
constexpr Complement complementOf(const BccSpec& b) { return Complement{complementCode(b.bccOptions)}; }
constexpr bool countsDoubledOf(const BccSpec& b) { return countDoubledCode(b.bccOptions) != 0; }

// controlChar: bit 7 turns the doubling on, bits 0-6 are the character doubled inside segments.
constexpr std::uint8_t doublingOn = 0x80;
constexpr std::uint8_t controlCharBits = 0x7F;
constexpr std::uint8_t doubledControlChar(std::uint8_t c) {
    return static_cast<std::uint8_t>(doublingOn | (c & controlCharBits));
}
constexpr std::optional<std::uint8_t> doubledCharOf(const BccSpec& b) {
    if (!(b.controlChar & doublingOn)) return std::nullopt;
    return static_cast<std::uint8_t>(b.controlChar & controlCharBits);
}

}  // namespace vorn
