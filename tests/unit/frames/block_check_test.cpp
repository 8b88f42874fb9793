// The block check of each rule on one frame, STX "AB" ETX [BCC]: the value expected, the
// formula in words, and the verdict on what the frame carries; the rules that are not
// computed, and settings that leave the check not computed (a complement or mask operator that
// no dialog stores, a range outside the frame).
#include "frames/block_check.h"

#include <gtest/gtest.h>

#include "frames/frame_encoder.h"
#include "support/frame_defs.h"

namespace vorn::frames {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t STX = 0x02, ETX = 0x03;
constexpr BccRule sum1 = BccRule::sum1, sum2 = BccRule::sum2, xor1 = BccRule::xor1, xor2 = BccRule::xor2;
constexpr BccDataType asciiType = BccDataType::ascii, hexType = BccDataType::hex;
constexpr Complement none = Complement::none, oneComp = Complement::ones, twoComp = Complement::twos;

// STX 'A' 'B' ETX and the check's place: 41 + 42 + 03 = 86 and 41 ^ 42 ^ 03 = 00 over H[1]~T[0].
WireLayout layoutOfAbFrame() { return WireLayout{{3, 4}, {}, 6}; }

TEST(BlockCheck, EachRuleOverTheRange) {
    // check settings | the value expected (-1: not computed) | formula
    const struct {
        Check check;
        int expected;
        const char* formula;
    } cases[] = {
        {{sum1}, 0x86, "SUM 1: 8-bit sum of H[1]~T[0] (frame bytes 1..3) = 86"},
        {{sum1, asciiType, "H\x01T\x00", oneComp},
         0x79,
         "SUM 1: 8-bit sum of H[1]~T[0] (frame bytes 1..3) = 86, 1's complement 79"},
        {{sum1, asciiType, "H\x01T\x00", twoComp},
         0x7A,
         "SUM 1: 8-bit sum of H[1]~T[0] (frame bytes 1..3) = 86, 2's complement 7A"},
        {{sum2, asciiType, "H\x01T\x00", none, MaskOp::bitAnd, 0x0F},
         0x06,
         "SUM 2: 8-bit sum of H[1]~T[0] (frame bytes 1..3) = 86, &0F = 06"},
        {{sum2, asciiType, "H\x01T\x00", twoComp, MaskOp::bitOr, 0x80},
         0xFA,
         "SUM 2: 8-bit sum of H[1]~T[0] (frame bytes 1..3) = 86, 2's complement 7A, |80 = FA"},
        {{xor1}, 0x00, "XOR 1: exclusive-or of H[1]~T[0] (frame bytes 1..3) = 00"},
        {{xor1, asciiType, "H\x01T\x00", oneComp},
         0xFF,
         "XOR 1: exclusive-or of H[1]~T[0] (frame bytes 1..3) = 00, 1's complement FF"},
        {{xor2, asciiType, "H\x01T\x00", oneComp, MaskOp::bitXor, 0x55},
         0xAA,
         "XOR 2: exclusive-or of H[1]~T[0] (frame bytes 1..3) = 00, 1's complement FF, ^55 = AA"},
        // The range: H[0] takes the STX in; H[2] is the frame's byte 2, past the one-byte header;
        // T[1] is the check's own place, which never counts.
        {{sum1, asciiType, "H\x00T\x00"}, 0x88, "SUM 1: 8-bit sum of H[0]~T[0] (frame bytes 0..3) = 88"},
        {{sum1, asciiType, "H\x01H\x02"}, 0x83, "SUM 1: 8-bit sum of H[1]~H[2] (frame bytes 1..2) = 83"},
        {{sum1, asciiType, "T\x00T\x01"}, 0x03, "SUM 1: 8-bit sum of T[0]~T[1] (frame bytes 3..5) = 03"},
        // A range that ends on the check's second digit: its place is one entry, both digits.
        {{sum1, asciiType, "H\x05T\x01"}, 0x00, "SUM 1: 8-bit sum of H[5]~T[1] (frame bytes 5..5) = 00"},
        {{BccRule::defaultRule}, -1, "Default: not computed here"},
        {{BccRule::mul1}, -1, "MUL 1: not computed here"},
        {{BccRule::mul2}, -1, "MUL 2: not computed here"},
        {{BccRule{9}}, -1, "rule 9: unknown, not computed"},
        {{sum1, asciiType, "H\x01T\x00", Complement{3}}, -1, "SUM 1: complement 3 unknown, not computed"},
        {{xor2, asciiType, "H\x01T\x00", none, MaskOp{4}},
         -1,
         "XOR 2: mask operator 4 unknown, not computed"},
        {{sum1, asciiType, "H\x01T\x02"},
         -1,
         "SUM 1: the range H[1]~T[2] does not lie within this frame, not computed"},
        {{sum1, asciiType, "T\x01H\x01"},
         -1,
         "SUM 1: the range T[1]~H[1] does not lie within this frame, not computed"},
        {{sum1, asciiType, "X\x01T\x00"},
         -1,
         "SUM 1: the range X[1]~T[0] does not lie within this frame, not computed"},
    };
    for (const auto& c : cases) {
        const auto f = frameWire(frameRecord("F", 2, {STX}, {ascii("AB")}, {ETX, bccMarker}, c.check), 0);
        ASSERT_TRUE(f);
        const Bytes bytes{STX, 'A', 'B', ETX, '0', '0'};
        const Expected e = expectedCheck(*f, bytes, layoutOfAbFrame());
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(e.formula, c.formula);
        if (c.expected < 0) {
            EXPECT_FALSE(e.value);
            continue;
        }
        ASSERT_TRUE(e.value);
        EXPECT_EQ(*e.value, c.expected);
    }
}

TEST(BlockCheck, VerdictOnTheValueFound) {
    const Check sum1Check{sum1};
    const Check sum1Hex{sum1, hexType};
    // check settings | the check's characters on the wire | verdict | found
    const struct {
        Check check;
        Bytes checkChars;
        Verdict verdict;
        int found;
    } cases[] = {
        {sum1Check, {'8', '6'}, Verdict::ok, 0x86},
        {sum1Check, {'8', '7'}, Verdict::bad, 0x87},
        {sum1Check, {'8', 'a'}, Verdict::bad, 0x8A},  // either case is read
        {sum1Hex, {0x86}, Verdict::ok, 0x86},
        {sum1Hex, {0x68}, Verdict::bad, 0x68},
        {Check{BccRule::defaultRule}, {'1', '2'}, Verdict::notChecked, 0x12},
    };
    for (const auto& c : cases) {
        const auto f = frameWire(frameRecord("F", 2, {STX}, {ascii("AB")}, {ETX, bccMarker}, c.check), 0);
        ASSERT_TRUE(f);
        Bytes bytes{STX, 'A', 'B', ETX};
        bytes.insert(bytes.end(), c.checkChars.begin(), c.checkChars.end());
        const WireLayout layout{{3, 4}, {}, static_cast<std::uint32_t>(bytes.size())};
        const CheckOutcome o = judgeCheck(*f, bytes, layout);
        EXPECT_EQ(o.verdict, c.verdict) << c.found;
        EXPECT_EQ(o.found, c.found);
        EXPECT_EQ(o.rule, ruleName(codeOf(c.check.rule)));
    }
    // Without a check place in the tail there is no check at all.
    const auto plain = frameWire(frameRecord("F", 2, {STX}, {ascii("AB")}, {ETX}, sum1Check), 0);
    const CheckOutcome none = judgeCheck(*plain, Bytes{STX, 'A', 'B', ETX}, WireLayout{{3}, {}, 4});
    EXPECT_EQ(none.verdict, Verdict::none);
    EXPECT_TRUE(none.rule.empty());
}

TEST(BlockCheck, TwoCheckPlacesMustBothHoldTheValue) {
    const auto f = frameWire(
        frameRecord("F", 2, {STX}, {ascii("AB")}, {ETX, bccMarker, bccMarker}, Check{sum1, hexType}), 0);
    const WireLayout layout{{3, 4, 5}, {}, 6};
    EXPECT_EQ(judgeCheck(*f, Bytes{STX, 'A', 'B', ETX, 0x86, 0x86}, layout).verdict, Verdict::ok);
    // The value shown is the one that differs, and where it is.
    const CheckOutcome second = judgeCheck(*f, Bytes{STX, 'A', 'B', ETX, 0x86, 0x87}, layout);
    EXPECT_EQ(second.verdict, Verdict::bad);
    EXPECT_EQ(second.found, 0x87);
    EXPECT_EQ(second.place, 1);
    EXPECT_EQ(second.places, 2);
    const CheckOutcome first = judgeCheck(*f, Bytes{STX, 'A', 'B', ETX, 0x00, 0x86}, layout);
    EXPECT_EQ(first.found, 0x00);
    EXPECT_EQ(first.place, 0);
}

}  // namespace
}  // namespace vorn::frames
