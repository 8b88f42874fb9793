// The PC as the outside device over a pseudo-terminal whose other side the test plays as the
// module's channel: frames sent go out as their bytes, frames of the module come in as items,
// reply rules answer them (not when their check is bad, unless told), a repeat sends its rounds,
// and a line that goes away is noticed.
#include "line/line_engine.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/line_frames.h"
#include "support/platform.h"
#include "support/pty_peer.h"

namespace vorn::line {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t STX = 0x02, ETX = 0x03;
// REQ with RD1 = 00 00: 52 + 30 + 30 + 30 + 30 + 03 = 115, its check 15
const Bytes req{STX, 'R', '0', '0', '0', '0', ETX, '1', '5'};
// WEIGHT with SD1 = 01 02: 57 + 30 + 31 + 30 + 32 + 03 = 11D, its check 1D
const std::string weight(
    "\x02W0102\x03"
    "1D");

class LineEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_SERIAL_LINE();
        ASSERT_TRUE(peer.ok());
        std::string problem;
        ASSERT_TRUE(engine.open(problem)) << problem;
    }
    // Runs the engine until the items taken satisfy the test, at most 5 s.
    template <class Done>
    bool serviceUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < limit) {
            engine.service(10'000);
            for (LineItem& li : engine.takeItems()) items.push_back(std::move(li));
            if (done()) return true;
        }
        return false;
    }
    std::size_t count(Way way) const {
        return static_cast<std::size_t>(
            std::count_if(items.begin(), items.end(), [&](const LineItem& li) { return li.way == way; }));
    }

    FrameFileImage doc = testing_support::lineDocument();
    testing_support::PtyPeer peer;
    LineEngine engine{doc, LineSettings{peer.path}};
    std::vector<LineItem> items;
};

TEST_F(LineEngineTest, AFrameSentGoesOutAsItsBytes) {
    std::string error;
    EXPECT_FALSE(engine.send(FrameSend{5}, error));
    EXPECT_EQ(error, "frame 5 is not in use");
    ASSERT_TRUE(engine.send(FrameSend{0}, error)) << error;
    EXPECT_EQ(peer.read(req.size()), req) << "only the frame that could be sent";
    const std::vector<LineItem> sent = engine.takeItems();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].way, Way::out);
    EXPECT_EQ(sent[0].item.name, "REQ");
    // Nine characters of ten bits at 38,400 baud: 2,343.75 us from the first character's end.
    EXPECT_NEAR(static_cast<double>(sent[0].lastUs - sent[0].firstUs), 8 * 1e6 * 10 / 38400, 1.0);
}

TEST_F(LineEngineTest, AReplyRuleAnswersAFrameButNotOneWithABadCheck) {
    engine.setRules({ReplyRule{true, 1, false, 0, 0}});
    std::string bad = weight;
    bad.back() = 'E';
    ASSERT_TRUE(peer.write(bad));
    ASSERT_TRUE(serviceUntil([&] { return count(Way::in) == 1; }));
    ASSERT_TRUE(peer.write(weight));
    ASSERT_TRUE(serviceUntil([&] { return count(Way::out) == 1; }));
    EXPECT_EQ(peer.read(req.size()), req);
    EXPECT_EQ(engine.rules()[0].fired, 1u) << "the frame with the bad check was not answered";
    EXPECT_EQ(items.back().way, Way::out);
    EXPECT_GE(items.back().firstUs, items[1].lastUs);
}

TEST_F(LineEngineTest, ARuleForAnyCheckAnswersABadOneWithTheValuesGiven) {
    engine.setRules({ReplyRule{true, 1, true, 0, 0}});
    engine.setReplyValues(FrameSend{0, {{"RD1", {0x1F, 0xA0}}}});
    ASSERT_TRUE(
        peer.write("\x02W0102\x03"
                   "00"));
    ASSERT_TRUE(serviceUntil([&] { return count(Way::out) == 1; }));
    // 'R' '1' 'F' 'A' '0' ETX: 52 + 31 + 46 + 41 + 30 + 03 = 13D, its check 3D
    EXPECT_EQ(peer.read(9), (Bytes{STX, 'R', '1', 'F', 'A', '0', ETX, '3', 'D'}));
}

TEST_F(LineEngineTest, ARepeatSendsItsRoundsAndStops) {
    std::string error;
    ASSERT_TRUE(engine.repeat({FrameSend{0}, FrameSend{3}}, 1, 3, error)) << error;
    ASSERT_TRUE(serviceUntil([&] { return !engine.repeating(); }));
    Bytes expected;
    for (int round = 0; round < 3; ++round) {
        expected.insert(expected.end(), req.begin(), req.end());
        expected.insert(expected.end(), {0x05, 'P', 0x00});
    }
    EXPECT_EQ(peer.read(expected.size()), expected);
}

TEST_F(LineEngineTest, ALineThatGoesAwayIsNoticed) {
    peer.closePeer();
    ASSERT_TRUE(serviceUntil([&] { return engine.gone(); }));
}

TEST(LineEngine, RefusesTheSimulatedModulesLinkAndAMissingDevice) {
    const FrameFileImage doc = testing_support::lineDocument();
    std::string problem;
    LineEngine sim(doc, LineSettings{"sim"});
    EXPECT_FALSE(sim.open(problem));
    EXPECT_EQ(problem,
              "\"sim\" is the simulated module's link, not the line of a channel (vorn-sim --channel gives a "
              "channel a port of its own)");
    SKIP_WITHOUT_SERIAL_LINE();
    LineEngine missing(doc, LineSettings{"/dev/vorn-no-such-line"});
    EXPECT_FALSE(missing.open(problem));
    EXPECT_EQ(problem, "No such file or directory");
}

}  // namespace
}  // namespace vorn::line
