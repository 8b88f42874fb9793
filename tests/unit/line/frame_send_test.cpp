// A frame the PC sends: element values as typed, the refusals that name what is wrong, and the
// bytes with the check its rule gives or the one given in its place.
#include "line/frame_send.h"

#include <gtest/gtest.h>

#include "support/line_frames.h"

namespace vorn::line {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t STX = 0x02, ETX = 0x03;

// Surrounding spaces are dropped and the prefix may be 0x or 0X. Hex digits without a prefix are
// refused rather than guessed at, so "1F" gives nothing while "0x1F" gives 31. A sign, a bare
// prefix, a trailing letter or a value above 255 gives nothing as well.
TEST(FrameSend, ElementValuesInDecimalOrHex) {
    // text | value (nothing: refused)
    const struct {
        const char* text;
        std::optional<std::uint8_t> value;
    } cases[] = {{"0", 0},           {"255", 255},         {"256", std::nullopt}, {"0x1F", 31},
                 {"0XfF", 255},      {" 12 ", 12},         {"-1", std::nullopt},  {"1F", std::nullopt},
                 {"", std::nullopt}, {"0x", std::nullopt}, {"12a", std::nullopt}, {"0x100", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(elementValue(c.text), c.value) << c.text;
}

// Semicolons part the areas and commas the values. A dot behind the area name is dropped before
// the value is stored, so "RD2." is found under "RD2", and RD1 and RD1. count as the same area
// given twice.
TEST(FrameSend, AreaValuesAreParsedOrRefusedByName) {
    frames::AreaValues v;
    std::string error;
    ASSERT_TRUE(parseAreaList("RD1=1,2,0x1F;RD2.=5", v, error)) << error;
    EXPECT_EQ(v.at("RD1"), (Bytes{1, 2, 31}));
    EXPECT_EQ(v.at("RD2"), (Bytes{5}));
    // text | message
    const struct {
        const char* text;
        const char* error;
    } refused[] = {
        {"RD1=1,300", "RD1[1]: '300' is no element value (0..255, in decimal or as 0x hex)"},
        {"RD1=", "RD1[0]: '' is no element value (0..255, in decimal or as 0x hex)"},
        {"RD1", "'RD1' is not AREA=VALUE,VALUE,... (for example RD1=1,2,0x1F)"},
        {"=1", "'=1' is not AREA=VALUE,VALUE,... (for example RD1=1,2,0x1F)"},
        {"RD1=1;RD1.=2", "RD1 is given twice"},
    };
    // The index in a message counts from 0: in "1,300" the second value is RD1[1]. An empty list
    // is read as one empty value, hence RD1[0].
    for (const auto& c : refused) {
        // A new map for each row, so that no area left from an earlier row can pass for one given
        // twice.
        frames::AreaValues w;
        EXPECT_FALSE(parseAreaList(c.text, w, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(FrameSend, RefusalsNameTheFrameOrTheArray) {
    const FrameFileImage doc = testing_support::lineDocument();
    // frame | values | check | message
    const struct {
        int frame;
        frames::AreaValues values;
        // Empty asks for the check the frame's rule gives; a value is sent in its place, which
        // needs a frame with a check place.
        std::optional<std::uint8_t> check;
        const char* error;
    } cases[] = {
        {5, {}, {}, "frame 5 is not in use"},
        {6, {}, {}, "frame 6 (EMPTY) puts no bytes on the line"},
        {64, {}, {}, "frame 64: frames are numbered 0 to 63"},
        {-1, {}, {}, "frame -1: frames are numbered 0 to 63"},
        {0, {{"RD9", {1}}}, {}, "frame 0 has no array RD9 (its arrays: RD1)"},
        {2, {{"RD1", {1}}}, {}, "frame 2 has no array RD1 (it has no arrays)"},
        {0, {{"RD1", {1, 2, 3}}}, {}, "RD1: 3 values for the 2 elements of frame 0"},
        {3, {}, 0x12, "frame 3 has no check place: a check byte does not apply"},
    };
    // Too many values are refused, but too few are not: the elements left over are sent as 0.
    for (const auto& c : cases) {
        PreparedSend p;
        std::string error;
        EXPECT_FALSE(prepareSend(doc, FrameSend{c.frame, c.values, c.check}, p, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// Frame 0 puts each element on the line as two ASCII hex digits, so 0x1F becomes '1' 'F', while
// frame 3 sends its element as the raw byte. The check of frames 0 and 2 goes out as two ASCII
// digits behind ETX; frame 3 ends without one.
TEST(FrameSend, BytesWithTheCheckComputedOrGiven) {
    const FrameFileImage doc = testing_support::lineDocument();
    // frame | values | check given | bytes | note
    const struct {
        int frame;
        frames::AreaValues values;
        std::optional<std::uint8_t> check;
        Bytes bytes;
        // Filled when the check sent differs from the computed one or could not be computed. It
        // stays empty for frame 2 with A5 given, as there is no computed value to differ from.
        const char* note;
    } cases[] = {
        // 'R' '1' 'F' 'A' '0' ETX: 52 + 31 + 46 + 41 + 30 + 03 = 13D, of which the 8-bit sum 3D
        {0, {{"RD1", {0x1F, 0xA0}}}, {}, {STX, 'R', '1', 'F', 'A', '0', ETX, '3', 'D'}, ""},
        {0,
         {{"RD1", {0x1F, 0xA0}}},
         0x12,
         {STX, 'R', '1', 'F', 'A', '0', ETX, '1', '2'},
         "frame 0: check 12 sent instead of the computed 3D"},
        // elements not given are 0: 52 + 30 + 30 + 30 + 30 + 03 = 115
        {0, {}, {}, {STX, 'R', '0', '0', '0', '0', ETX, '1', '5'}, ""},
        {2,
         {},
         {},
         {STX, 'M', ETX, '0', '0'},
         "frame 2: MUL 1: not computed here; 00 sent (give the check byte to send another)"},
        {2, {}, 0xA5, {STX, 'M', ETX, 'A', '5'}, ""},
        {3, {{"RD1", {0x03}}}, {}, {0x05, 'P', 0x03}, ""},
    };
    for (const auto& c : cases) {
        PreparedSend p;
        std::string error;
        // Stops the test at a refusal, since the prepared send would then have nothing to compare.
        ASSERT_TRUE(prepareSend(doc, FrameSend{c.frame, c.values, c.check}, p, error)) << error;
        EXPECT_EQ(p.encoded.bytes, c.bytes) << c.note;
        EXPECT_EQ(p.note, c.note);
        EXPECT_EQ(p.name, doc.frames[c.frame].frameName);
    }
}

// Takes exactly two hex digits in either case, with spaces around them allowed. The rule is the
// reverse of elementValue's: here "7a" is hex without a prefix, and "0x7A" is refused.
TEST(FrameSend, CheckValueIsTwoHexDigits) {
    EXPECT_EQ(checkValue("7a"), 0x7A);
    EXPECT_EQ(checkValue(" 0F "), 0x0F);
    EXPECT_FALSE(checkValue("7"));
    EXPECT_FALSE(checkValue("7G"));
    EXPECT_FALSE(checkValue("0x7A"));
}

}  // namespace
}  // namespace vorn::line
