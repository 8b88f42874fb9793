// Decoded items as text: the line of each kind (with and without times), a segment of each
// kind, the check in words, the count line and the .csv with a name that needs quotes.
#include "frames/item_text.h"

#include <gtest/gtest.h>

#include "support/frame_defs.h"

namespace vorn::frames {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t STX = 0x02, ETX = 0x03;

// Both tests read this one decoded capture, so its items' order and offsets are shared: changing a
// byte here moves the expected lines, counts and .csv rows together.
std::vector<Item> decoded() {
    // A frame's number is its place in this list. The second name holds a comma and quotes to
    // exercise the .csv quoting, and its empty tail leaves it without a check.
    const FrameFileImage doc = documentOf({
        scaleRxFrame(),
        frameRecord("A,\"B\"", 2, {0x05}, {hexConst({0x7E, 0x41}), rawArray("RD2", 2)}, {}),
    });
    // frame 0 (check 24), two stray bytes, frame 0 with a wrong check, frame 1, frame 0 cut off
    const Bytes capture{STX, 'W', '1', '2', '3', '4', ETX,  '2',  '4',  'x',  'y',  STX, 'W', '0',
                        '0', '0', '1', ETX, '0', '0', 0x05, 0x7E, 0x41, 0x00, 0xFF, STX, 'W'};
    // Each pair is an offset and the time from which bytes carry it: bytes 0 to 8 came at 12345
    // ms, 9 to 19 at 12400, and the rest at 12500.
    const std::vector<Arrival> arrivals{{0, 12345}, {9, 12400}, {20, 12500}};
    return decodeCapture(FrameSet(doc, Direction::receive), capture, arrivals);
}

TEST(ItemText, LinesSegmentsAndCheck) {
    const std::vector<Item> items = decoded();
    // Stops the test here on a wrong count, since the lines below index up to items[4].
    ASSERT_EQ(items.size(), 5u);
    const char* lines[] = {
        "12345 ms  #0 SCALE_RX  02 57 31 32 33 34 03 32 34  BCC ok",
        "12400 ms  unknown  78 79",
        "12400 ms  #0 SCALE_RX  02 57 30 30 30 31 03 30 30  BCC bad",
        "12500 ms  #1 A,\"B\"  05 7E 41 00 FF",
        "12500 ms  #0 SCALE_RX  02 57  incomplete",
    };
    for (std::size_t k = 0; k < items.size(); ++k) EXPECT_EQ(itemLine(items[k]), lines[k]) << k;
    // Without a first time the line opens with the item's offset instead.
    Item untimed = items[1];
    untimed.msFirst.reset();
    EXPECT_EQ(itemLine(untimed), "byte 9  unknown  78 79");

    EXPECT_EQ(segmentLine(items[0].segments[0]), "SG1 const-ascii \"W\"");
    // The array's digits '1' '2' '3' '4' pair up as 0x12 and 0x34, printed in decimal as 18 and
    // 52.
    EXPECT_EQ(segmentLine(items[0].segments[1]), "SG2 array-convert RD1: 18 52");
    EXPECT_EQ(segmentLine(items[3].segments[0]), "SG1 const-hex 7E41");
    EXPECT_EQ(segmentLine(items[3].segments[1]), "SG2 array-no-convert RD2: 0 255");
    EXPECT_EQ(checkLine(items[0].check),
              "BCC ok: found 24, expected 24 (SUM 1: 8-bit sum of H[1]~T[0] (frame bytes 1..6) = 24)");
    // 57 + 30 + 30 + 30 + 31 + 03 = 11B, of which the 8-bit sum keeps 1B.
    EXPECT_EQ(checkLine(items[2].check),
              "BCC bad: found 00, expected 1B (SUM 1: 8-bit sum of H[1]~T[0] (frame bytes 1..6) = 1B)");
    EXPECT_EQ(checkLine(items[3].check), "");

    // Two check places, the second wrong: the line names it, so it never contradicts itself.
    const FrameSet twoPlaces(
        documentOf({frameRecord("TWO", 2, {STX}, {ascii("A")}, {ETX, bccMarker, bccMarker},
                                Check{BccRule::sum1, BccDataType::hex})}),
        Direction::receive);
    // 41 + 03 = 44, so the first place is right and only the second, 45, is wrong.
    const std::vector<Item> two = decodeCapture(twoPlaces, Bytes{STX, 'A', ETX, 0x44, 0x45}, {});
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(checkLine(two[0].check),
              "BCC bad: found 45 in check place 2 of 2, expected 44 (SUM 1: 8-bit sum of H[1]~T[0] (frame "
              "bytes 1..2) = 44)");

    EXPECT_EQ(unknownRunText(items[1]), "2 bytes that no frame starts with, from offset 9");
    Item cut = items[1];
    cut.beganAs = BeganAs{3, "POLL", 1};
    EXPECT_EQ(unknownRunText(cut), "2 bytes from offset 9 that began as #3 POLL, cut short after 1 byte");
}

TEST(ItemText, CountsAndCsv) {
    const std::vector<Item> items = decoded();
    // A frame with a bad check still counts among the frames, while the one cut off counts only as
    // incomplete. Unknown is counted in bytes, not runs.
    EXPECT_EQ(countsLine(items), "Frames 3 (#0: 2, #1: 1)  Bad BCC 1  Incomplete 1  Unknown bytes 2");
    EXPECT_EQ(countsLine({}), "Frames 0  Bad BCC 0  Incomplete 0  Unknown bytes 0");
    // An unknown run leaves frame and name empty. A name with a comma or quotes is wrapped in
    // quotes, with its inner quotes doubled.
    EXPECT_EQ(itemsCsv(items),
              "ms_first,ms_last,offset,length,frame,name,check,hex\n"
              "12345,12345,0,9,0,SCALE_RX,ok,025731323334033234\n"
              "12400,12400,9,2,,,unknown,7879\n"
              "12400,12400,11,9,0,SCALE_RX,bad,025730303031033030\n"
              "12500,12500,20,5,1,\"A,\"\"B\"\"\",none,057E4100FF\n"
              "12500,12500,25,2,0,SCALE_RX,incomplete,0257\n");
}

}  // namespace
}  // namespace vorn::frames
