// The block check of each rule on one frame, STX "AB" ETX [BCC]: the value expected, the
// formula in words, and the verdict on what the frame carries; the rules that are not
// computed, and settings that leave the check not computed (a complement or mask operator that
// no dialog stores, a range outside the frame). Then frames whose checks are worked out here by
// hand, read by the decoder: every computed rule, complement, mask operator and data type, and a
// doubled control character counted once and twice, each ok as it stands and bad with one
// counted byte changed.
#include "frames/block_check.h"

#include <gtest/gtest.h>

#include "frames/frame_decoder.h"
#include "frames/frame_encoder.h"
#include "support/frame_defs.h"

namespace vorn::frames {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t STX = 0x02, ETX = 0x03, DLE = 0x10;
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

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Two receive frames, each check over H[1]~T[0], its value worked out by hand:
//   VORN     STX, "V", RD1 of 3 raw bytes ("orn"), ETX, [BCC]; on the wire 02 56 6F 72 6E 03,
//            the check counting 56 6F 72 6E 03:
//              sum 56 + 6F = C5, + 72 = 137, + 6E = 1A5, + 03 = 1A8: A8
//              xor 56 ^ 6F = 39, ^ 72 = 4B, ^ 6E = 25, ^ 03 = 26
//   DOUBLED  STX, hex 10 41 10, RD1 of 2 raw bytes (10 07), ETX, [BCC], DLE (10) doubled inside
//            the segments; on the wire 02 10 10 41 10 10 10 10 07 03.
//            Each pair counted once, 10 41 10 10 07 03:
//              sum 10 + 41 = 51, + 10 = 61, + 10 = 71, + 07 = 78, + 03 = 7B
//              xor 10 ^ 41 = 51, ^ 10 = 41, ^ 10 = 51, ^ 07 = 56, ^ 03 = 55
//            Both characters of each pair, 10 10 41 10 10 10 10 07 03:
//              sum 10 + 10 = 20, + 41 = 61, + 10 = 71, + 10 = 81, + 10 = 91, + 10 = A1, + 07 = A8,
//                  + 03 = AB
//              xor 10 ^ 10 = 00, ^ 41 = 41, ^ 10 = 51, ^ 10 = 41, ^ 10 = 51, ^ 10 = 41, ^ 07 = 46,
//                  ^ 03 = 45
// The bad copy has its last element changed by ^ 81 (6E to EF, 07 to 86): the sums grow by 81 and
// the exclusive-ors change in bits 0 and 7, which every complement and mask of the table keeps
// (for example XOR 2, 1's, & F0: ~26 & F0 = D0 before, ~A7 & F0 = 50 after).
TEST(BlockCheck, ChecksWorkedOutByHandJudgeDecodedFrames) {
    const char* h1t0 = "H\x01T\x00";
    const std::uint8_t doubled = doubledControlChar(DLE);
    // doubled frame | check settings | the value worked out | the check's characters on the wire
    const struct {
        bool doubledFrame;
        Check check;
        std::uint8_t value;
        Bytes checkChars;
    } cases[] = {
        {false, {sum1, asciiType}, 0xA8, {'A', '8'}},
        {false, {sum1, hexType, h1t0, oneComp}, 0x57, {0x57}},                             // ~A8
        {false, {sum1, asciiType, h1t0, twoComp}, 0x58, {'5', '8'}},                       // 100 - A8
        {false, {sum2, hexType, h1t0, none, MaskOp::bitAnd, 0x0F}, 0x08, {0x08}},          // A8 & 0F
        {false, {sum2, asciiType, h1t0, oneComp, MaskOp::bitOr, 0x80}, 0xD7, {'D', '7'}},  // 57 | 80
        {false, {sum2, hexType, h1t0, twoComp, MaskOp::bitXor, 0xFF}, 0xA7, {0xA7}},       // 58 ^ FF
        {false, {xor1, hexType}, 0x26, {0x26}},
        {false, {xor1, asciiType, h1t0, oneComp}, 0xD9, {'D', '9'}},                       // ~26
        {false, {xor1, hexType, h1t0, twoComp}, 0xDA, {0xDA}},                             // 100 - 26
        {false, {xor2, asciiType, h1t0, none, MaskOp::bitXor, 0x5A}, 0x7C, {'7', 'C'}},    // 26 ^ 5A
        {false, {xor2, hexType, h1t0, oneComp, MaskOp::bitAnd, 0xF0}, 0xD0, {0xD0}},       // D9 & F0
        {false, {xor2, asciiType, h1t0, twoComp, MaskOp::bitOr, 0x01}, 0xDB, {'D', 'B'}},  // DA | 01
        {true, {.rule = sum1, .controlChar = doubled}, 0x7B, {'7', 'B'}},
        {true, {.rule = sum1, .dataType = hexType, .controlChar = doubled, .countDoubled = 1}, 0xAB, {0xAB}},
        {true, {.rule = xor1, .dataType = hexType, .controlChar = doubled}, 0x55, {0x55}},
        // ~45 = BA, ^ 0F = B5
        {true,
         {.rule = xor2,
          .complement = oneComp,
          .maskOp = MaskOp::bitXor,
          .maskValue = 0x0F,
          .controlChar = doubled,
          .countDoubled = 1},
         0xB5,
         {'B', '5'}},
    };
    for (const auto& c : cases) {
        const FrameRecord r =
            c.doubledFrame
                ? frameRecord("DOUBLED", 2, {STX}, {hexConst({DLE, 0x41, DLE}), rawArray("RD1", 2)},
                              {ETX, bccMarker}, c.check)
                : frameRecord("VORN", 2, {STX}, {ascii("V"), rawArray("RD1", 3)}, {ETX, bccMarker}, c.check);
        const Bytes frame = c.doubledFrame ? Bytes{STX, DLE, DLE, 0x41, DLE, DLE, DLE, DLE, 0x07, ETX}
                                           : Bytes{STX, 'V', 'o', 'r', 'n', ETX};
        const FrameSet set(documentOf({r}), Direction::receive);
        Bytes wire = frame + c.checkChars;
        SCOPED_TRACE(testing::Message() << r.frameName << " " << ruleName(codeOf(c.check.rule)) << ", value "
                                        << std::hex << int{c.value});
        std::vector<Item> items = decodeCapture(set, wire, {});
        ASSERT_EQ(items.size(), 1u);
        ASSERT_EQ(items[0].kind, ItemKind::frame);
        EXPECT_EQ(items[0].length, wire.size());
        EXPECT_EQ(items[0].check.verdict, Verdict::ok);
        EXPECT_EQ(items[0].check.found, c.value);
        EXPECT_EQ(items[0].check.expected, c.value);
        wire[frame.size() - 2] ^= 0x81;
        items = decodeCapture(set, wire, {});
        ASSERT_EQ(items.size(), 1u);
        ASSERT_EQ(items[0].kind, ItemKind::frame);
        EXPECT_EQ(items[0].check.verdict, Verdict::bad);
        EXPECT_EQ(items[0].check.found, c.value);
    }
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
