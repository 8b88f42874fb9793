// The line's chunks made into items: received bytes read against the send frames with the times
// of the reads that brought their first and last byte, a quiet line cutting what waits, a frame
// sent named as the frame it was sent as, bytes sent as they stand read against the receive
// frames with the times of their characters.
#include "line/line_decoding.h"

#include <gtest/gtest.h>

#include "support/line_frames.h"

namespace vorn::line {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t STX = 0x02, ETX = 0x03;
// WEIGHT with SD1 = 01 02: 57 + 30 + 31 + 30 + 32 + 03 = 11D, its check 1D
const Bytes weight{STX, 'W', '0', '1', '0', '2', ETX, '1', 'D'};

LineChunk in(std::int64_t us, Bytes bytes) { return LineChunk{Way::in, us, us, std::move(bytes), -1}; }

class LineDecodingTest : public ::testing::Test {
protected:
    FrameFileImage doc = testing_support::lineDocument();
    LineDecoding d{doc};
};

TEST_F(LineDecodingTest, AReceivedFrameTakesTheTimesOfItsFirstAndLastRead) {
    d.add(in(100, Bytes(weight.begin(), weight.begin() + 3)));
    EXPECT_TRUE(d.take().empty());
    EXPECT_EQ(d.pendingSinceUs(), 100);
    d.add(in(250, Bytes(weight.begin() + 3, weight.end())));
    const std::vector<LineItem> items = d.take();
    ASSERT_EQ(items.size(), 1u);
    const LineItem& li = items[0];
    EXPECT_EQ(li.way, Way::in);
    EXPECT_EQ(li.item.kind, frames::ItemKind::frame);
    EXPECT_EQ(li.item.frame, 1);
    EXPECT_EQ(li.item.name, "WEIGHT");
    EXPECT_EQ(li.item.bytes, weight);
    EXPECT_EQ(li.item.check.verdict, frames::Verdict::ok);
    EXPECT_EQ(li.firstUs, 100);
    EXPECT_EQ(li.lastUs, 250);
    EXPECT_FALSE(d.pendingSinceUs());
}

TEST_F(LineDecodingTest, AQuietLineCutsAFrameShort) {
    d.add(in(400, {STX, 'W', '0'}));
    d.add(in(3000, {}));
    const std::vector<LineItem> items = d.take();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].item.kind, frames::ItemKind::incomplete);
    EXPECT_EQ(items[0].item.frame, 1);
    EXPECT_EQ(items[0].firstUs, 400);
    EXPECT_EQ(items[0].lastUs, 400);
    // What comes after is read afresh: a whole frame again.
    d.add(in(5000, weight));
    const std::vector<LineItem> next = d.take();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].item.kind, frames::ItemKind::frame);
    EXPECT_EQ(next[0].item.offset, 3u);
}

TEST_F(LineDecodingTest, AFrameSentIsNamedAsItWasSentEvenWithAWrongCheck) {
    Bytes wrong = weight;
    wrong.back() = 'E';
    d.add(LineChunk{Way::out, 10, 90, wrong, 1});
    const std::vector<LineItem> items = d.take();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].way, Way::out);
    EXPECT_EQ(items[0].item.name, "WEIGHT");
    EXPECT_EQ(items[0].item.check.verdict, frames::Verdict::bad);
    EXPECT_EQ(items[0].sentAs, 1);
    EXPECT_EQ(items[0].firstUs, 10);
    EXPECT_EQ(items[0].lastUs, 90);
}

TEST_F(LineDecodingTest, BytesSentAsTheyStandAreReadAgainstTheReceiveFrames) {
    d.add(LineChunk{Way::out, 0, 0, {0x05, 'P', 0x41}, 3});  // 3 bytes before: offsets count on
    // 02 'M' 03 '0' '0' is MULFR (MUL 1: not checked), then FF no frame starts with; six
    // characters from 1000 to 1500, 100 us apart.
    d.add(LineChunk{Way::out, 1000, 1500, {STX, 'M', ETX, '0', '0', 0xFF}, -1});
    const std::vector<LineItem> items = d.take();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].item.name, "MULFR");
    EXPECT_EQ(items[1].item.check.verdict, frames::Verdict::notChecked);
    EXPECT_EQ(items[1].item.offset, 3u);
    EXPECT_EQ(items[1].firstUs, 1000);
    EXPECT_EQ(items[1].lastUs, 1400);
    EXPECT_EQ(items[1].sentAs, -1);
    EXPECT_EQ(items[2].item.kind, frames::ItemKind::unknown);
    EXPECT_EQ(items[2].item.offset, 8u);
    EXPECT_EQ(items[2].firstUs, 1500);
    EXPECT_EQ(d.byteCount(Way::out), 9u);
}

TEST_F(LineDecodingTest, FinishEndsWhatWaits) {
    d.add(in(100, {0x41, 0x42}));
    EXPECT_TRUE(d.take().empty()) << "an unknown run waits for a frame behind it";
    d.finish();
    const std::vector<LineItem> items = d.take();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].item.kind, frames::ItemKind::unknown);
    EXPECT_EQ(items[0].item.bytes, (Bytes{0x41, 0x42}));
}

}  // namespace
}  // namespace vorn::line
