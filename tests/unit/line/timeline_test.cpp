// Both directions on one timeline: items in the order of their first byte, the response time of
// an item that follows one of the other direction, the rows as lines and as .csv, and the order
// in which a printer may tell them.
#include "line/timeline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "line/line_decoding.h"
#include "line/line_text.h"
#include "support/line_frames.h"

namespace vorn::line {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t STX = 0x02, ETX = 0x03;
// 2027-01-03 11:08:07.000000 UTC
constexpr std::int64_t startUnixUs = 1'798'974'487'000'000;

// The clock times below are UTC's.
class UtcClock : public ::testing::Environment {
public:
    void SetUp() override {
#ifdef _WIN32
        _putenv_s("TZ", "UTC");
        // The C library goes on using the zone it has read until it is told to read TZ again.
        _tzset();
#else
        ::setenv("TZ", "UTC", 1);
        ::tzset();
#endif
    }
};
// The variable exists so that the call runs during static initialization, before the tests start.
// GoogleTest takes ownership of the environment and deletes it, so it must not be deleted here.
// The zone then holds for the whole test program.
const auto* utc = ::testing::AddGlobalTestEnvironment(new UtcClock);

// Members are constructed in the order they are declared: doc must stay before the catalog and the
// decoding, and the catalog and log before the timeline, which are built from them.
class TimelineTest : public ::testing::Test {
protected:
    // Adds a chunk to the log and the decoding, its items to the timeline; the rows they took.
    std::vector<std::size_t> add(LineChunk c) {
        // The log takes the chunk first, so the bytes of an item are already in it when the
        // timeline gets that item.
        log.add(c);
        decoding.add(c);
        std::vector<std::size_t> rows;
        // A chunk may complete no item or several, and an item's row need not be the last one.
        for (const LineItem& li : decoding.take()) rows.push_back(timeline.add(li));
        return rows;
    }
    FrameFileImage doc = testing_support::lineDocument();
    FrameCatalog catalog{doc};
    LineLog log{startUnixUs};
    LineDecoding decoding{doc};
    Timeline timeline{catalog, log};
};

// REQ with RD1 = 00 00 (check 15) and WEIGHT with SD1 = 01 02 (check 1D).
const Bytes req{STX, 'R', '0', '0', '0', '0', ETX, '1', '5'};
const Bytes weight{STX, 'W', '0', '1', '0', '2', ETX, '1', 'D'};

// The first answer begins at 2300 and the request ended at 2000, which gives 300 us; the second
// request begins at 5200 after a frame that ended at 5000, which gives 200.
TEST_F(TimelineTest, ResponseTimesRunFromTheLastByteOfOneToTheFirstOfTheOther) {
    add({Way::out, 1000, 2000, req, 0});
    add({Way::in, 2300, 2300, weight, -1});
    add({Way::in, 5000, 5000, weight, -1});
    add({Way::out, 5200, 6000, req, 0});
    ASSERT_EQ(timeline.size(), 4u);
    EXPECT_FALSE(timeline.response(0)) << "nothing before it";
    EXPECT_EQ(timeline.response(1), 300) << "the answer began 300 us after the request's last byte";
    EXPECT_FALSE(timeline.response(2)) << "the one before is of the same direction";
    EXPECT_EQ(timeline.response(3), 200);
    // The clock is the start time plus the item's first byte, cut to milliseconds: 2300 us shows
    // as .002, while the time since the start keeps a decimal, 2.3 ms.
    EXPECT_EQ(lineText(timeline.item(1), timeline.response(1), startUnixUs),
              "11:08:07.002  2.3 ms  <-  #1 WEIGHT  02 57 30 31 30 32 03 31 44  BCC ok  response 0.3 ms");
    EXPECT_EQ(lineText(timeline.item(0), timeline.response(0), startUnixUs),
              "11:08:07.001  1.0 ms  ->  #0 REQ  02 52 30 30 30 30 03 31 35  BCC ok");
    EXPECT_EQ(timeline.countsText(),
              "Sent 2 (bad BCC 0)  Received 2 (bad BCC 0, unknown bytes 0, incomplete 0)");
}

TEST_F(TimelineTest, AReceivedItemThatBeganBeforeASendGoesBeforeIt) {
    add({Way::in, 1000, 1000, Bytes(weight.begin(), weight.begin() + 4), -1});
    // The four bytes read so far make no item yet, so the send takes row 0 for now.
    EXPECT_EQ(add({Way::out, 1500, 2300, req, 0}), (std::vector<std::size_t>{0}));
    // The finished frame keeps 1000, the time of its first read, and so goes in before the send at
    // 1500, which moves to row 1. A row number is therefore good only until the next add.
    EXPECT_EQ(add({Way::in, 2000, 2000, Bytes(weight.begin() + 4, weight.end()), -1}),
              (std::vector<std::size_t>{0}));
    ASSERT_EQ(timeline.size(), 2u);
    EXPECT_EQ(timeline.way(0), Way::in);
    EXPECT_EQ(timeline.way(1), Way::out);
    // The frame ended at 2000, after the send began at 1500; the difference would be negative, so
    // no response is given.
    EXPECT_FALSE(timeline.response(1)) << "the send began while the frame was still coming";
}

TEST_F(TimelineTest, CsvHasARowAnItemAndStandsOutBadAndUnknown) {
    Bytes wrong = weight;
    wrong.back() = 'E';
    add({Way::out, 1000, 2000, req, 0});
    add({Way::in, 2250, 2250, wrong, -1});
    add({Way::in, 9000, 9000, {0x41}, -1});
    // The lone 41 starts no frame and waits for more bytes; finish makes it an item, which has to
    // be taken here because add is not called again.
    decoding.finish();
    for (const LineItem& li : decoding.take()) timeline.add(li);
    EXPECT_EQ(timeline.verdict(1), frames::Verdict::bad);
    EXPECT_EQ(timeline.kind(2), frames::ItemKind::unknown);
    // Offsets count within a direction: the unknown byte is at 9, behind the nine received bytes
    // of WEIGHT, and the nine sent ones do not count. The response is 2250 - 2000 = 250 us,
    // written as 0.250 ms.
    EXPECT_EQ(timeline.csv(),
              "time,ms,direction,offset,length,frame,name,check,response_ms,hex\n"
              "11:08:07.001,1.000,out,0,9,0,REQ,ok,,025230303030033135\n"
              "11:08:07.002,2.250,in,0,9,1,WEIGHT,bad,0.250,025730313032033145\n"
              "11:08:07.009,9.000,in,9,1,,,unknown,,41\n");
}

// The time given to release is that of the earliest received bytes still waiting, and an item that
// began later is held back. With no time given, nothing is waiting and what is held comes out by
// first byte, each item paired with its response time.
TEST(SettledOrder, ASendWaitsWhileAFrameThatBeganBeforeItIsStillComing) {
    SettledOrder order;
    LineItem out{Way::out, {}, 1500, 2300};
    LineItem in{Way::in, {}, 1000, 2000};
    order.add(out);
    EXPECT_TRUE(order.release(1000).empty()) << "received bytes from 1000 on are not yet an item";
    order.add(in);
    const auto told = order.release(std::nullopt);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].first.way, Way::in);
    EXPECT_EQ(told[1].first.way, Way::out);
    EXPECT_FALSE(told[1].second) << "it began before the frame ended";
    order.add(LineItem{Way::in, {}, 2800, 2900});
    const auto answer = order.release(std::nullopt);
    ASSERT_EQ(answer.size(), 1u);
    // 2800 - 2300: the end of the send is remembered from the release before, so a response can
    // span two calls.
    EXPECT_EQ(answer[0].second, 500);
}

}  // namespace
}  // namespace vorn::line
