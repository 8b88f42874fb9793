// The wire form of a frame definition, as the encoder puts it on the line: every segment kind,
// both data types of the check, the control character doubled inside segments only, and the
// check computed by the frame's rule (00 for a rule that is not computed, one more when asked
// for a wrong one).
#include "frames/frame_encoder.h"

#include <gtest/gtest.h>

#include "support/frame_defs.h"

namespace vorn::frames {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr std::uint8_t STX = 0x02, ETX = 0x03, DLE = 0x10, BCC = bccMarker;

TEST(FrameEncoder, WireFormOfEachDefinition) {
    const Check sum1{BccRule::sum1};
    const Check sum1Hex{BccRule::sum1, BccDataType::hex};
    const Check doubling{.rule = BccRule::sum1, .controlChar = doubledControlChar(DLE)};
    const Check doublingCounted{
        .rule = BccRule::sum1, .controlChar = doubledControlChar(DLE), .countDoubled = 1};
    // what | record | array values | wrong check | wire bytes
    const struct {
        const char* what;
        FrameRecord record;
        std::vector<Bytes> arrays;
        bool wrong;
        Bytes wire;
    } cases[] = {
        {"ASCII constant between header and tail",
         frameRecord("F", 1, {STX}, {ascii("READ")}, {ETX}),
         {},
         false,
         {STX, 'R', 'E', 'A', 'D', ETX}},
        {"hex constant", frameRecord("F", 1, {}, {hexConst({0x7E, 0x41})}, {}), {}, false, {0x7E, 0x41}},
        {"converting array: two upper-case digits an element",
         frameRecord("F", 1, {}, {convertArray("SD1", 3)}, {}),
         {{0x01, 0xAB, 0xFF}},
         false,
         {'0', '1', 'A', 'B', 'F', 'F'}},
        {"array without conversion: the bytes themselves, 0 where no value is given",
         frameRecord("F", 1, {}, {rawArray("SD1", 3)}, {}),
         {{0x00, 0xFE}},
         false,
         {0x00, 0xFE, 0x00}},
        {"the header's 0xFE is a byte like any other",
         frameRecord("F", 1, {0xFE, 'A'}, {ascii("B")}, {}),
         {},
         false,
         {0xFE, 'A', 'B'}},
        // 41 + 42 + 03 = 86
        {"SUM 1 over H[1]~T[0] in the ASCII data type: two digits",
         frameRecord("F", 1, {STX}, {ascii("AB")}, {ETX, BCC}, sum1),
         {},
         false,
         {STX, 'A', 'B', ETX, '8', '6'}},
        {"the same in the Hex data type: one byte",
         frameRecord("F", 1, {STX}, {ascii("AB")}, {ETX, BCC}, sum1Hex),
         {},
         false,
         {STX, 'A', 'B', ETX, 0x86}},
        {"a wrong check is one more",
         frameRecord("F", 1, {STX}, {ascii("AB")}, {ETX, BCC}, sum1),
         {},
         true,
         {STX, 'A', 'B', ETX, '8', '7'}},
        {"Default is not computed: 00",
         frameRecord("F", 1, {STX}, {ascii("AB")}, {ETX, BCC}),
         {},
         false,
         {STX, 'A', 'B', ETX, '0', '0'}},
        // DLE doubled in the constant and in the array, not in the header or tail; the check
        // counts each pair once: 10 + 41 + 10 + 05 + 03 = 69.
        {"the control character doubled inside segments",
         frameRecord("F", 1, {STX, DLE}, {hexConst({DLE, 0x41}), rawArray("SD1", 2)}, {ETX, BCC}, doubling),
         {{DLE, 0x05}},
         false,
         {STX, DLE, DLE, DLE, 0x41, DLE, DLE, 0x05, ETX, '7', '9'}},
        // H[1] is the header's DLE: 10 + 10 + 10 + 41 + 10 + 10 + 05 + 03 = 99
        {"with bits 4-7 of bccOptions the check counts both characters of a pair",
         frameRecord("F", 1, {STX, DLE}, {hexConst({DLE, 0x41}), rawArray("SD1", 2)}, {ETX, BCC},
                     doublingCounted),
         {{DLE, 0x05}},
         false,
         {STX, DLE, DLE, DLE, 0x41, DLE, DLE, 0x05, ETX, '9', '9'}},
    };
    for (const auto& c : cases) {
        const auto wire = frameWire(c.record, 0);
        ASSERT_TRUE(wire) << c.what;
        EXPECT_EQ(encodeFrame(*wire, c.arrays, c.wrong), c.wire) << c.what;
    }
}

// STX "AC" ETX [BCC] over H[1]~T[0]: the bytes 41 43 03 are counted; their 8-bit sum is 87,
// their exclusive-or 01. Each rule's value worked out by hand from these two.
TEST(FrameEncoder, EachRuleComputesItsCheckOrTakesTheOneGiven) {
    constexpr BccRule sum1 = BccRule::sum1, sum2 = BccRule::sum2, xor1 = BccRule::xor1, xor2 = BccRule::xor2,
                      mul1 = BccRule::mul1;
    constexpr BccDataType asciiType = BccDataType::ascii, hexType = BccDataType::hex;
    constexpr Complement oneComp = Complement::ones, twoComp = Complement::twos, none = Complement::none;
    constexpr MaskOp andOp = MaskOp::bitAnd, orOp = MaskOp::bitOr, xorOp = MaskOp::bitXor;
    // what | check settings (rule, data type, range, complement, maskOp, maskValue) | value given |
    // computed | check characters on the wire
    const struct {
        const char* what;
        Check check;
        std::optional<std::uint8_t> given;
        std::optional<std::uint8_t> computed;
        Bytes checkChars;
    } cases[] = {
        {"SUM 1: the sum", {sum1}, {}, 0x87, {'8', '7'}},
        {"SUM 1, 1's complement: ~87", {sum1, asciiType, "H\x01T\x00", oneComp}, {}, 0x78, {'7', '8'}},
        {"SUM 1, 2's complement: -87", {sum1, asciiType, "H\x01T\x00", twoComp}, {}, 0x79, {'7', '9'}},
        {"SUM 1 in the Hex data type: one byte", {sum1, hexType}, {}, 0x87, {0x87}},
        {"SUM 2: 87 & 0F", {sum2, asciiType, "H\x01T\x00", none, andOp, 0x0F}, {}, 0x07, {'0', '7'}},
        {"SUM 2, 1's complement then | 05: 78 | 05",
         {sum2, asciiType, "H\x01T\x00", oneComp, orOp, 0x05},
         {},
         0x7D,
         {'7', 'D'}},
        {"XOR 1: the exclusive-or", {xor1}, {}, 0x01, {'0', '1'}},
        {"XOR 1, 2's complement: -01", {xor1, asciiType, "H\x01T\x00", twoComp}, {}, 0xFF, {'F', 'F'}},
        {"XOR 2: 01 ^ FF", {xor2, asciiType, "H\x01T\x00", none, xorOp, 0xFF}, {}, 0xFE, {'F', 'E'}},
        {"MUL 1 is not computed: 00", {mul1}, {}, std::nullopt, {'0', '0'}},
        {"MUL 1 with the check given", {mul1}, 0x5A, std::nullopt, {'5', 'A'}},
        {"Default with the check given in Hex", {BccRule::defaultRule, hexType}, 0xC3, std::nullopt, {0xC3}},
        {"SUM 1 with another check given: sent as given", {sum1}, 0x12, 0x87, {'1', '2'}},
    };
    for (const auto& c : cases) {
        const auto wire = frameWire(frameRecord("F", 2, {STX}, {ascii("AC")}, {ETX, BCC}, c.check), 0);
        ASSERT_TRUE(wire) << c.what;
        const EncodedFrame e = encodeFrameWithCheck(*wire, {}, c.given);
        EXPECT_EQ(e.bytes, Bytes({STX, 'A', 'C', ETX}) + c.checkChars) << c.what;
        EXPECT_EQ(e.computed, c.computed) << c.what;
        EXPECT_EQ(e.sent, c.given ? c.given : c.computed.value_or(0)) << c.what;
    }
}

TEST(FrameEncoder, AFrameWithoutACheckPlaceHasNoCheck) {
    const auto wire =
        frameWire(frameRecord("F", 2, {STX}, {convertArray("RD1", 2)}, {ETX}, Check{BccRule::sum1}), 0);
    ASSERT_TRUE(wire);
    const std::vector<Bytes> arrays{{0x1F, 0xA0}};
    const EncodedFrame e = encodeFrameWithCheck(*wire, arrays, std::nullopt);
    EXPECT_EQ(e.bytes, Bytes({STX, '1', 'F', 'A', '0', ETX}));
    EXPECT_FALSE(e.computed);
    EXPECT_FALSE(e.sent);
    EXPECT_TRUE(e.formula.empty());
}

}  // namespace
}  // namespace vorn::frames
