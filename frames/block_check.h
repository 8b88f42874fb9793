// The block check of a frame on the wire: the value its rule gives for the frame's bytes, the
// formula in words and the verdict on the value found. SUM 1, SUM 2, XOR 1 and XOR 2 are
// computed (README "The block check" has the table); Default, MUL 1 and MUL 2 are shown, not
// judged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frames/frame_wire.h"

namespace vorn::frames {

enum class Verdict : std::uint8_t { ok, bad, notChecked, none };

// "ok", "bad", "not checked", "none".
const char* verdictText(Verdict v);
// "Default", "SUM 1", ... "MUL 2"; nullptr for a code outside 1..7.
const char* ruleName(std::uint8_t rule);

// Where the parts of one frame lie on the wire, counted from its first byte.
struct WireLayout {
    std::vector<std::uint32_t> tailAt;  // each tail entry's first byte
    std::vector<std::uint32_t> extras;  // the second character of each doubled pair, ascending
    std::uint32_t length = 0;
};

struct Expected {
    std::optional<std::uint8_t> value;  // nothing: not computed
    std::string formula;                // in words, with the intermediate values
};

// The check the frame's rule gives for its bytes (the check's own places are never counted);
// without words the formula stays empty where the value is computed.
Expected expectedCheck(const FrameWire& f, std::span<const std::uint8_t> bytes, const WireLayout& layout,
                       bool words = true);

struct CheckOutcome {
    Verdict verdict = Verdict::none;
    std::optional<std::uint8_t> found;  // the first check place's value, or the first that differs
    std::uint8_t place = 0;             // which check place found is from, counted from 0
    std::uint8_t places = 0;            // how many check places the frame carries
    std::optional<std::uint8_t> expected;
    std::string rule;  // empty when the frame has no check
    std::string formula;
};

// The check found, what the rule expects and the verdict: ok when every check place holds the
// expected value; found is the first place's value, or when the verdict is bad the first that
// differs.
CheckOutcome judgeCheck(const FrameWire& f, std::span<const std::uint8_t> bytes, const WireLayout& layout,
                        bool words = true);

// A value as its check place carries it: two upper-case hexadecimal digits or the byte itself.
std::vector<std::uint8_t> checkChars(const FrameWire& f, std::uint8_t value);

}  // namespace vorn::frames
