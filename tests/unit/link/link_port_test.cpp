// The link port over a pseudo-terminal: a request framed and its answer up to EOT, an answer
// longer than its buffer, the time limit on the injected clock, silence, a late answer never
// taken for the next one, unprompted bytes, a peer that hangs up, and closing only its own port.
#include "link/link_port.h"

#include <gtest/gtest.h>

#include "support/link_support.h"
#include "support/platform.h"
#include "support/pty_peer.h"

namespace vorn {
namespace {

using testing::bytes;

// awaitResponse against the in-process module.
class AwaitResponse : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        testing::mapPorts({"sim"});
        commId = comm::openComm("COM1", linkReceiveQueue, linkTransmitQueue);
        ASSERT_GE(commId, 0);
        port = LinkPort::borrow(commId);
    }
    void TearDown() override { testing::restorePorts(); }
    sim::ModuleRack& rack = comm::simRack();
    LinkPort port;
};

TEST_F(AwaitResponse, RequestGoesOutFramedAndTheAnswerEndsAtEot) {
    port.sendRequest("yCFF");
    ASSERT_EQ(rack.requests().size(), 1u);
    // STX, 'y' 'C' 'F' 'F', check 0x148 -> '4' '8', ETX
    EXPECT_EQ(rack.requests()[0], bytes({STX, 'y', 'C', 'F', 'F', '4', '8', ETX}));
    ResponseBuffer buffer;
    ASSERT_TRUE(port.awaitResponse(buffer));
    EXPECT_EQ(buffer.count, 5u);
    // ACK, 'y', digits of 0x79, EOT
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.bytes.begin(), buffer.bytes.begin() + 5),
              bytes({ACK, 'y', '7', '9', EOT}));
}

TEST_F(AwaitResponse, AnswerLongerThanTheCapacityKeepsItsStartAndStillEndsAtEot) {
    rack.slot(0).channels[0].basicParams.assign(30, 0x11);
    port.sendRequest("z40011003C");  // block read of area 11, slot 0, block 0: a 71-byte answer
    ResponseBuffer buffer(ResponseBuffer::shortCapacity);
    ASSERT_TRUE(port.awaitResponse(buffer));
    EXPECT_EQ(buffer.count, 6u);
    // ACK, one character, more flag "00", block number "00"
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.bytes.begin(), buffer.bytes.begin() + 6),
              bytes({ACK, 'z', '0', '0', '0', '0'}));
    std::uint8_t rest = 0;
    EXPECT_EQ(comm::readComm(commId, &rest, 1), 0) << "the answer was read to its EOT";
}

TEST_F(AwaitResponse, LimitCoversTheWholeAnswerOnTheInjectedClock) {
    // clock start (near the wrap of 32 bits) | clock after the start | answer delay (ms) | result
    const struct {
        std::uint32_t start, later;
        std::uint32_t delayMs;
        bool answered;
    } cases[] = {
        {1000, 1000 + 10'000, 30, true},                  // exactly 10,000 ms is still in time
        {1000, 1000 + 10'001, 30, false},                 // one more and the wait gives up
        {0xFFFF'FF00u, 0xFFFF'FF00u + 10'000, 30, true},  // unsigned difference across the wrap
        {0xFFFF'FF00u, 0xFFFF'FF00u + 10'001, 0, false},  // even an answer that is there is too late
    };
    for (const auto& c : cases) {
        rack.faults.delayMs = c.delayMs;
        port.sendRequest("yCFF");
        bool first = true;
        ui::setClock([&] {
            const std::uint32_t t = first ? c.start : c.later;
            first = false;
            return t;
        });
        ResponseBuffer buffer;
        EXPECT_EQ(port.awaitResponse(buffer), c.answered) << c.start << " " << c.later;
        ui::setClock({});
        rack.takeAll();
    }
}

TEST_F(AwaitResponse, SilenceEndsInFalse) {
    rack.faults.noAnswer = true;
    testing::ManualClock clock{0, 1500};
    clock.install();
    port.sendRequest("yCFF");
    ResponseBuffer buffer;
    EXPECT_FALSE(port.awaitResponse(buffer));
    EXPECT_GT(clock.now, 10'000u);
    EXPECT_EQ(buffer.count, 0u);
}

TEST_F(AwaitResponse, AnAnswerThatComesAfterATimeOutIsNotTakenForTheNextRequests) {
    rack.faults.noAnswer = true;  // the module no longer answers
    // The clock moves 200 ms at every reading; the late answer of the first request comes at
    // the reading given, in two halves, while the next request is about to go.
    std::uint32_t now = 0;
    int readings = 0;
    int lateAt = -1;
    ui::setClock([&] {
        ++readings;
        const std::uint8_t first[] = {ACK, 'y'};
        const std::uint8_t second[] = {'7', '9', EOT};
        if (readings == lateAt) rack.transmitOnLine(first);
        if (readings == lateAt + 1) rack.transmitOnLine(second);
        return now += 200;
    });
    port.sendRequest("yCFF");
    ResponseBuffer buffer;
    EXPECT_FALSE(port.awaitResponse(buffer));
    lateAt = readings + 2;
    port.sendRequest("yCFF");
    EXPECT_FALSE(port.awaitResponse(buffer)) << "the late answer was taken for the second request's";
    EXPECT_EQ(buffer.count, 0u);
    EXPECT_EQ(rack.lineBytesWaiting(), 0u);
    // Connect closes its port after a time-out; the next Connect opens it again while the late
    // answer is on its way.
    closeLinkPort();
    testing::Owner owner;
    EXPECT_FALSE(connectCommand(owner.window));
    lateAt = readings + 2;
    EXPECT_FALSE(connectCommand(owner.window));
    EXPECT_EQ(testing::shownMessages(),
              (std::vector<std::pair<std::string, std::string>>{{"Time Out Error.", "No Response"},
                                                                {"Time Out Error.", "No Response"}}));
    ui::setClock({});
}

// The port on a pseudo-terminal whose other side the test plays.
class LinkPortOnALine : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        SKIP_WITHOUT_SERIAL_LINE();
        ASSERT_TRUE(pty.ok());
        testing::mapPorts({pty.path});
        port = LinkPort::open("COM1", linkReceiveQueue, linkTransmitQueue);
        ASSERT_TRUE(port.isOpen());
        ASSERT_TRUE(port.opened());
    }
    void TearDown() override {
        port.close();
        testing::restorePorts();
    }
    testing_support::PtyPeer pty;
    LinkPort port;
};

TEST_F(LinkPortOnALine, BytesThatCameUnpromptedAreNoAnswer) {
    // Noise ending in EOT arrives while the link is idle.
    ASSERT_TRUE(pty.write("\xFF\x13\x04"));
    ASSERT_TRUE(pty.queued(3));
    port.sendRequest("yCFF");
    EXPECT_EQ(pty.read(8), bytes({STX, 'y', 'C', 'F', 'F', '4', '8', ETX}));
    // ACK, 'y', digits of 0x79, EOT
    ASSERT_TRUE(pty.write("\x06y79\x04"));
    ResponseBuffer buffer;
    ASSERT_TRUE(port.awaitResponse(buffer, 5000));
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.bytes.begin(), buffer.bytes.begin() + 5),
              bytes({ACK, 'y', '7', '9', EOT}));
}

TEST_F(LinkPortOnALine, APeerThatHangsUpEndsTheWaitAtOnce) {
    testing::ManualClock clock{0, 100};
    clock.install();
    port.sendRequest("yCFF");
    EXPECT_EQ(pty.read(8).size(), 8u);
    pty.closePeer();
    ResponseBuffer buffer;
    EXPECT_FALSE(port.awaitResponse(buffer));
    EXPECT_LT(clock.now, 10'000u) << "the wait ended before its limit";
    EXPECT_TRUE(comm::deviceGone(port.handle()));
}

TEST_F(LinkPortOnALine, OnlyAPortItOpenedIsClosed) {
    const int handle = port.handle();
    LinkPort borrowed = LinkPort::borrow(handle);
    EXPECT_FALSE(borrowed.opened());
    EXPECT_EQ(borrowed.close(), 0);
    EXPECT_FALSE(borrowed.isOpen());
    EXPECT_TRUE(comm::isOpen(handle)) << "a borrowed port stays open";
    EXPECT_EQ(port.close(), 0);
    EXPECT_FALSE(comm::isOpen(handle));
}

}  // namespace
}  // namespace vorn
