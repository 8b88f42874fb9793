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

constexpr std::uint8_t STX = 0x02, ETX = 0x03, DLE = 0x10, BCC = bccMarker;

TEST(FrameEncoder, WireFormOfEachDefinition) {
    const Check sum1{2};
    const Check sum1Hex{2, 2};
    const Check doubling{2, 1, "H\x01T\x00", 0x00, 1, 0xFF, 0x80 | DLE};
    const Check doublingCounted{2, 1, "H\x01T\x00", 0x10, 1, 0xFF, 0x80 | DLE};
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

}  // namespace
}  // namespace vorn::frames
