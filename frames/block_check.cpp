#include "frames/block_check.h"

#include <algorithm>
#include <cstdio>

#include "document/bcc_codes.h"
#include "document/hex_digits.h"
#include "frames/names.h"

namespace vorn::frames {
namespace {

char shownLetter(std::uint8_t c) { return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?'; }

std::string rangeText(const BccSpec& b) {
    char text[32];
    std::snprintf(text, sizeof text, "%c[%d]~%c[%d]", shownLetter(b.bccRange[0]), b.bccRange[2],
                  shownLetter(b.bccRange[5]), b.bccRange[7]);
    return text;
}

// H[i] is byte i of the frame, counted from the header's first byte (so with a header of one
// byte H[1] is the first byte after it, and with an empty header the frame's second byte); T[j]
// is tail entry j, the check's place counting as one entry: a range that starts there starts at
// its first character, one that ends there takes both.
std::optional<std::uint32_t> place(const FrameWire& f, const WireLayout& layout, std::uint8_t letter,
                                   std::uint8_t index, bool end) {
    if (letter == 'H' && index < layout.length) return index;
    if (letter != 'T' || index >= layout.tailAt.size()) return std::nullopt;
    const std::uint32_t at = layout.tailAt[index];
    if (!end || index >= f.tail.size() || !f.tail[index].check) return at;
    return at + static_cast<std::uint32_t>(f.checkWidth()) - 1;
}

// The sum or exclusive-or of the bytes from first to last, less the check's own places and,
// unless they count, the second characters of doubled pairs (pairs: whether any lay there).
std::uint8_t rangeValue(const FrameWire& f, std::span<const std::uint8_t> bytes, const WireLayout& layout,
                        std::uint32_t first, std::uint32_t last, bool sum, bool& pairs) {
    std::uint8_t value = 0;
    const auto add = [&](std::uint8_t b) { value = static_cast<std::uint8_t>(sum ? value + b : value ^ b); };
    const auto take = [&](std::uint8_t b) { value = static_cast<std::uint8_t>(sum ? value - b : value ^ b); };
    for (std::uint32_t q = first; q <= last; ++q) add(bytes[q]);
    for (std::size_t j = 0; j < f.tail.size() && j < layout.tailAt.size(); ++j) {
        if (!f.tail[j].check) continue;
        for (std::uint32_t q = layout.tailAt[j]; q < layout.tailAt[j] + f.checkWidth(); ++q)
            if (q >= first && q <= last) take(bytes[q]);
    }
    pairs = false;
    for (const std::uint32_t q : layout.extras) {
        if (q < first || q > last) continue;
        pairs = true;
        if (!f.countsDoubled) take(bytes[q]);
    }
    return value;
}

Expected notComputed(std::string why) { return Expected{std::nullopt, std::move(why)}; }

std::uint8_t complemented(const BccSpec& b, std::uint8_t value) {
    const Complement complement = complementOf(b);
    if (complement == Complement::ones) return static_cast<std::uint8_t>(~value);
    if (complement == Complement::twos) return static_cast<std::uint8_t>(-value);
    return value;
}

std::uint8_t masked(MaskOp op, std::uint8_t value, std::uint8_t mask) {
    if (op == MaskOp::bitAnd) return static_cast<std::uint8_t>(value & mask);
    if (op == MaskOp::bitOr) return static_cast<std::uint8_t>(value | mask);
    return static_cast<std::uint8_t>(value ^ mask);
}

// The range's sum or exclusive-or after the complement and the mask.
std::uint8_t finished(const BccSpec& b, std::uint8_t value) {
    value = complemented(b, value);
    if (!usesMask(ruleOf(b))) return value;
    return masked(maskOpOf(b), value, b.maskValue);
}

}  // namespace

const char* verdictText(Verdict v) {
    switch (v) {
    case Verdict::ok:
        return "ok";
    case Verdict::bad:
        return "bad";
    case Verdict::notChecked:
        return "not checked";
    case Verdict::none:
        break;
    }
    return "none";
}

const char* ruleName(std::uint8_t rule) { return nameOf(ruleNames, rule); }

// The arithmetic, in this order: the 8-bit sum (SUM) or exclusive-or (XOR) of the range's
// bytes, then the complement of bits 0-3 of bccOptions (1: bitwise not, 2: negation, 0: none),
// then for SUM 2 and XOR 2 the mask (maskOp 1 AND, 2 OR, 3 XOR with maskValue). The check's own
// places inside the range are not counted; the second character of a doubled pair is counted
// only when bits 4-7 of bccOptions are set. A complement code or mask operator outside these, or
// a range that does not lie within the frame (an index past its list, the start after the
// end), leaves the check not computed, as do Default, MUL 1 and MUL 2.
Expected expectedCheck(const FrameWire& f, std::span<const std::uint8_t> bytes, const WireLayout& layout,
                       bool words) {
    const BccSpec& b = f.bcc;
    const char* name = ruleName(b.bccRule);
    if (!name) return notComputed("rule " + std::to_string(b.bccRule) + ": unknown, not computed");
    const BccRule r = ruleOf(b);
    if (r == BccRule::defaultRule || r == BccRule::mul1 || r == BccRule::mul2)
        return notComputed(std::string(name) + ": not computed here");
    const std::string rule = name;
    const int complement = complementCode(b.bccOptions);
    if (complement > codeOf(Complement::twos))
        return notComputed(rule + ": complement " + std::to_string(complement) + " unknown, not computed");
    const bool withMask = usesMask(r);
    if (withMask && (b.maskOp < codeOf(MaskOp::bitAnd) || b.maskOp > codeOf(MaskOp::bitXor)))
        return notComputed(rule + ": mask operator " + std::to_string(b.maskOp) + " unknown, not computed");
    const auto first = place(f, layout, b.bccRange[0], b.bccRange[2], false);
    const auto last = place(f, layout, b.bccRange[5], b.bccRange[7], true);
    if (!first || !last || *first > *last || *last >= bytes.size())
        return notComputed(rule + ": the range " + rangeText(b) +
                           " does not lie within this frame, not computed");

    const bool sum = r == BccRule::sum1 || r == BccRule::sum2;
    bool pairs = false;
    const std::uint8_t value = rangeValue(f, bytes, layout, *first, *last, sum, pairs);
    const std::uint8_t result = finished(b, value);
    if (!words) return Expected{result, {}};
    std::string formula = rule + ": " + (sum ? "8-bit sum" : "exclusive-or") + " of " + rangeText(b) +
                          " (frame bytes " + std::to_string(*first) + ".." + std::to_string(*last) + ")";
    if (pairs)
        formula += f.countsDoubled ? ", doubled characters counted twice" : ", doubled characters once";
    formula += " = " + hexText(value);
    if (complementOf(b) != Complement::none)
        formula += (complementOf(b) == Complement::ones ? ", 1's complement " : ", 2's complement ") +
                   hexText(complemented(b, value));
    if (withMask)
        formula +=
            std::string(", ") + nameOf(maskNames, b.maskOp) + hexText(b.maskValue) + " = " + hexText(result);
    return Expected{result, formula};
}

CheckOutcome judgeCheck(const FrameWire& f, std::span<const std::uint8_t> bytes, const WireLayout& layout,
                        bool words) {
    CheckOutcome o;
    if (!f.hasCheck()) return o;
    const char* name = ruleName(f.bcc.bccRule);
    o.rule = name ? name : "rule " + std::to_string(f.bcc.bccRule);
    std::vector<std::uint8_t> found;
    for (std::size_t j = 0; j < f.tail.size() && j < layout.tailAt.size(); ++j) {
        if (!f.tail[j].check) continue;
        const std::uint32_t at = layout.tailAt[j];
        if (at + f.checkWidth() > bytes.size()) continue;
        const std::optional<std::uint8_t> value =
            f.asciiCheck ? hexPair(bytes[at], bytes[at + 1]) : bytes[at];
        if (value) found.push_back(*value);
    }
    if (found.empty()) return o;
    o.found = found.front();
    o.places = static_cast<std::uint8_t>(found.size());
    Expected e = expectedCheck(f, bytes, layout, words);
    o.expected = e.value;
    o.formula = std::move(e.formula);
    if (!e.value) {
        o.verdict = Verdict::notChecked;
        return o;
    }
    // The value shown is the first that differs, so that the verdict never contradicts it.
    const auto wrong =
        std::find_if(found.begin(), found.end(), [&](std::uint8_t v) { return v != *e.value; });
    o.verdict = wrong == found.end() ? Verdict::ok : Verdict::bad;
    if (wrong == found.end()) return o;
    o.found = *wrong;
    o.place = static_cast<std::uint8_t>(wrong - found.begin());
    return o;
}

std::vector<std::uint8_t> checkChars(const FrameWire& f, std::uint8_t value) {
    if (!f.asciiCheck) return {value};
    const auto c = hexChars(value);
    return {c[0], c[1]};
}

}  // namespace vorn::frames
