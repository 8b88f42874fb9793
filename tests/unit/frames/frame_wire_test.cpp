// Which frames of a document a capture is read against: those in use of the direction, in the
// frame list's order, without those whose wire form is not known or empty; and the fields of a
// wire form taken from the record.
#include "frames/frame_wire.h"

#include <gtest/gtest.h>

#include "support/frame_defs.h"

namespace vorn::frames {
namespace {

using namespace testing_support;

std::string numbers(const std::vector<FrameWire>& frames) {
    std::string out;
    for (const FrameWire& f : frames) out += (out.empty() ? "" : " ") + std::to_string(f.number);
    return out;
}

TEST(FrameWire, FramesOfADirection) {
    FrameFileImage doc = documentOf({
        frameRecord("SEND", 1, {0x02}, {}, {}),
        frameRecord("RECEIVE", 2, {0x02}, {}, {}),
        frameRecord("NONE", 0, {0x02}, {}, {}),
        frameRecord("EMPTY", 2, {}, {}, {}),                             // nothing on the wire
        frameRecord("ODDKIND", 2, {0x02}, {Segment{7, "A", 1}}, {}),     // a kind never stored
        frameRecord("NOELEMENTS", 2, {}, {convertArray("RD1", 0)}, {}),  // an array of none
        frameRecord("", 2, {0x02}, {}, {}),                              // not in use
        frameRecord("RECEIVE2", 2, {}, {ascii("A")}, {}),
    });
    EXPECT_EQ(numbers(framesOf(doc, Direction::send)), "0");
    EXPECT_EQ(numbers(framesOf(doc, Direction::receive)), "1 7");
    EXPECT_EQ(numbers(framesOf(doc, Direction::both)), "0 1 2 7");
}

TEST(FrameWire, FieldsOfTheWireForm) {
    const Check check{.rule = BccRule::sum2,
                      .dataType = BccDataType::hex,
                      .complement = Complement::ones,
                      .controlChar = doubledControlChar(0x10),
                      .countDoubled = 2};
    const FrameRecord r =
        frameRecord("SCALE", 2, {0x02, 0x41}, {ascii("AB"), hexConst({0x10, 0x20}), rawArray("RD1", 3)},
                    {0x03, bccMarker, 0x0D}, check);
    const auto f = frameWire(r, 12);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->number, 12);
    EXPECT_EQ(f->name, "SCALE");
    EXPECT_EQ(f->header, (std::vector<std::uint8_t>{0x02, 0x41}));
    ASSERT_EQ(f->segments.size(), 3u);
    EXPECT_EQ(f->segments[1].constant, (std::vector<std::uint8_t>{0x10, 0x20}));
    EXPECT_EQ(f->segments[1].wire, (std::vector<std::uint8_t>{0x10, 0x10, 0x20}));
    EXPECT_EQ(f->segments[2].size, 3u);
    EXPECT_EQ(f->segments[2].designator, "RD1");
    ASSERT_EQ(f->tail.size(), 3u);
    EXPECT_TRUE(f->tail[1].check);
    EXPECT_FALSE(f->tail[2].check);
    EXPECT_FALSE(f->asciiCheck);
    EXPECT_EQ(f->controlChar, 0x10);
    EXPECT_TRUE(f->countsDoubled);
    // Any data type but 1 is Hex, as the BCC Setting dialog shows it; the option off: no doubling.
    FrameRecord other = r;
    other.bcc.bccDataType = 0;
    other.bcc.controlChar = 0x10;
    other.bcc.bccOptions = 0x01;
    const auto g = frameWire(other, 0);
    EXPECT_FALSE(g->asciiCheck);
    EXPECT_FALSE(g->controlChar);
    EXPECT_FALSE(g->countsDoubled);
    EXPECT_EQ(g->segments[1].wire, (std::vector<std::uint8_t>{0x10, 0x20}));
}

}  // namespace
}  // namespace vorn::frames
