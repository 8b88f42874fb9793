// The comm layer: device-control texts, a pseudo-terminal opened, configured and carrying bytes
// both ways, the receive flush, a peer gone as silence with an error, batches, and a device that
// does not open saying why, beside the in-process sim port.
#include "platform/comm/comm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/comm/sim_rack.h"
#include "sim/sim.h"
#include "support/platform.h"
#include "support/pty_peer.h"

namespace comm {
namespace {

// Each row is parsed on its own; the rejected rows break one part at a time, such as the port, a
// letter, a number, the count of fields or the colon.
TEST(CommDcb, DeviceControlTexts) {
    // text | accepted | port | baud | parity | data bits | stop bits
    const struct {
        const char* text;
        bool ok;
        // Ports count from zero, so "COM1" gives 0 and "COM4" gives 3; setPortDevice uses the same
        // numbers.
        int port, baud;
        // Comes back in lower case whatever the text used: "E" gives 'e'.
        char parity;
        int data, stop;
    } cases[] = {
        {"COM1:19200,n,8,1", true, 0, 19200, 'n', 8, 1}, {"COM3:19200,n,8,1", true, 2, 19200, 'n', 8, 1},
        {"COM4:4800,E,7,2", true, 3, 4800, 'e', 7, 2},   {"com2: 9600, o, 8, 1", true, 1, 9600, 'o', 8, 1},
        {"COM5:19200,n,8,1", false, 0, 0, 0, 0, 0},      {"COM1:19200,x,8,1", false, 0, 0, 0, 0, 0},
        {"COM1:19200,n,9,1", false, 0, 0, 0, 0, 0},      {"COM1:19200,n,8,3", false, 0, 0, 0, 0, 0},
        {"COM1:19200,n,8", false, 0, 0, 0, 0, 0},        {"COM1:19200,n,8,1,1", false, 0, 0, 0, 0, 0},
        {"COM1:fast,n,8,1", false, 0, 0, 0, 0, 0},       {"COM1 19200,n,8,1", false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // None of these starting values occurs in an accepted row, so a field the parser fails to
        // set shows up as a mismatch.
        Dcb dcb{9, 1, 'x', 1, 9};
        EXPECT_EQ(buildCommDcb(c.text, dcb) == 0, c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(dcb.port, 9) << "unchanged on failure: " << c.text;
            continue;
        }
        EXPECT_EQ(dcb.port, c.port) << c.text;
        EXPECT_EQ(dcb.baudRate, c.baud) << c.text;
        EXPECT_EQ(dcb.parity, c.parity) << c.text;
        EXPECT_EQ(dcb.dataBits, c.data) << c.text;
        EXPECT_EQ(dcb.stopBits, c.stop) << c.text;
    }
}

// A pseudo-terminal whose controlling side the test holds as the peer.
class PtyPort : public ::testing::Test {
protected:
    // Index 1 is the port the tests open as "COM2". GoogleTest runs TearDown even when an
    // assertion here ends the set-up, and id is then still -1.
    void SetUp() override {
        SKIP_WITHOUT_SERIAL_LINE();
        ASSERT_TRUE(pty.ok());
        path = pty.path;
        setPortDevice(1, path);
    }
    // The port is closed before its device setting is cleared, because that setting outlives the
    // fixture and would reach later tests.
    void TearDown() override {
        if (id >= 0) closeComm(id);
        setPortDevice(1, "");
    }
    testing_support::PtyPeer pty;
    // -1 means nothing is open. Tests keep the id here rather than in a local, so that TearDown
    // closes the port after a failed ASSERT too.
    int id = -1;
    std::string path;
};

TEST_F(PtyPort, OpensConfiguresAndCarriesBytesBothWays) {
    EXPECT_EQ(openComm("COM7", 1024, 512), openBadName);
    id = openComm("COM2", 1024, 512);
    ASSERT_GE(id, 0);
    EXPECT_EQ(openedDevice(id), path);
    // The first opening still holds the port, so the second one gets its own error code and no
    // second id.
    EXPECT_EQ(openComm("COM2", 1024, 512), openInUse);

    // A pseudo-terminal refuses 7 data bits, parity and the modem lines: all count as applied.
    Dcb dcb;
    ASSERT_EQ(buildCommDcb("COM2:19200,e,7,2", dcb), 0);
    // The field now holds an index instead of a plain rate; the sim port's test below shows this
    // index ending as a line rate of 38400.
    dcb.baudRate = baud38400Index;
    EXPECT_EQ(setCommState(id, dcb), 0);
    EXPECT_EQ(escapeCommFunction(id, Escape::SetDtr), 0);
    EXPECT_EQ(escapeCommFunction(id, Escape::ClrDtr), 0);
    EXPECT_TRUE(enableCommNotification(id, nullptr));
    EXPECT_EQ(flushComm(id, Queue::Transmit), 0);
    EXPECT_EQ(flushComm(id, Queue::Receive), 0);

    const std::uint8_t out[] = {0x02, 'y', 'C', 0x03};
    // Written one byte a call, each reporting 1; the peer must still see the four bytes complete
    // and in order.
    for (std::uint8_t b : out) EXPECT_EQ(writeComm(id, &b, 1), 1);
    EXPECT_EQ(pty.read(4), (std::vector<std::uint8_t>{0x02, 'y', 'C', 0x03}));

    std::uint8_t in[8] = {};
    // A read does not wait: an open port with nothing to give returns 0, while a closed one
    // returns -1, as checked at the end of this test.
    EXPECT_EQ(readComm(id, in, 8), 0) << "nothing has arrived";
    EXPECT_FALSE(waitReadable(id, 30));
    ASSERT_TRUE(pty.write("\x06y79\x04"));
    EXPECT_TRUE(waitReadable(id, 2000));
    // The five bytes may arrive in pieces, say 2 and then 3, so each read appends at got and may
    // fill only the 8 - got bytes left. A wait that runs out ends the loop, and the comparison
    // below then fails.
    int got = 0;
    while (got < 5 && waitReadable(id, 2000)) got += readComm(id, in + got, 8 - got);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(in), 5), "\x06y79\x04");
    EXPECT_EQ(getCommError(id), 0u);

    EXPECT_EQ(closeComm(id), 0);
    EXPECT_FALSE(isOpen(id));
    EXPECT_EQ(closeComm(id), -1);
    EXPECT_EQ(readComm(id, in, 1), -1);
    // The test has closed the port itself; without this, TearDown would close the same id again.
    id = -1;
}

// The wait before the flush can already have taken bytes in from the device, so the flush must
// drop those as well as what the device still holds.
TEST_F(PtyPort, ReceiveFlushDropsWhatHasArrived) {
    id = openComm("COM2", 1024, 512);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(pty.write("stale"));
    ASSERT_TRUE(pty.queued(5));
    ASSERT_TRUE(waitReadable(id, 2000));
    EXPECT_EQ(flushComm(id, Queue::Receive), 0);
    std::uint8_t in[8];
    EXPECT_EQ(readComm(id, in, 8), 0);
}

// A lost peer does not close the port: waits report nothing, reads return 0 rather than -1, and
// only the error state tells it apart from a quiet line.
TEST_F(PtyPort, PeerGoneIsSilenceWithAnError) {
    id = openComm("COM2", 1024, 512);
    ASSERT_GE(id, 0);
    pty.closePeer();
    EXPECT_FALSE(waitReadable(id, 50));
    std::uint8_t in[4];
    EXPECT_EQ(readComm(id, in, 4), 0);
    // Only the errorRead bit is looked at, so other bits may be set too. This call also clears the
    // state, which is why the next one must return 0.
    EXPECT_NE(getCommError(id) & errorRead, 0u);
    EXPECT_EQ(getCommError(id), 0u) << "reading the error state clears it";
    EXPECT_TRUE(isOpen(id));
}

TEST_F(PtyPort, ABatchIsAllThatHasArrivedAndAGonePeerIsSilence) {
    id = openComm("COM2", 10'000, 32);
    ASSERT_GE(id, 0);
    std::vector<std::uint8_t> sent(300);
    // The values wrap after 255, so byte 256 is 0 again; every byte value, zero and control codes
    // included, has to pass unchanged.
    for (std::size_t k = 0; k < sent.size(); ++k) sent[k] = static_cast<std::uint8_t>(k);
    // A first part is taken in by a wait already, the rest still waits at the device: one read
    // after the batch's wait takes both.
    const std::string_view bytes(reinterpret_cast<const char*>(sent.data()), sent.size());
    ASSERT_TRUE(pty.write(bytes.substr(0, 100)));
    ASSERT_TRUE(pty.queued(100));
    ASSERT_TRUE(waitReadable(id, 2000));
    ASSERT_TRUE(pty.write(bytes.substr(100)));
    ASSERT_TRUE(pty.queued(200));
    EXPECT_TRUE(waitBatch(id, 0));
    // Larger than the 300 bytes sent, so the count returned is limited by what arrived and not by
    // the buffer.
    std::vector<std::uint8_t> got(1000);
    ASSERT_EQ(readComm(id, got.data(), 1000), 300);
    got.resize(300);
    EXPECT_EQ(got, sent);

    pty.closePeer();
    // The 300 bytes have been read, so there is no batch left to report and the lost peer shows
    // only in the error state.
    EXPECT_FALSE(waitBatch(id, 0));
    EXPECT_NE(getCommError(id) & errorRead, 0u);
}

TEST(CommOpen, ADeviceThatDoesNotOpenSaysWhy) {
    setPortDevice(3, "/nonexistent/vorn-tty");
#if !VORN_WITH_QT
    // A build without Qt has no serial ports at all; the simulated module still opens.
    EXPECT_EQ(openComm("COM4", 1024, 512), openFailed);
    EXPECT_EQ(lastOpenError(),
              "this build has no serial ports (it was built without Qt); only the simulated module "
              "\"sim\" opens");
    EXPECT_TRUE(systemPorts().empty());
#elif defined(_WIN32)
    EXPECT_EQ(openComm("COM4", 1024, 512), openNoDevice);
    EXPECT_NE(lastOpenError(), "") << "the system's words, which this test does not know";
#else
    EXPECT_EQ(openComm("COM4", 1024, 512), openNoDevice);
    EXPECT_EQ(lastOpenError(), "No such file or directory");
#endif
    // The same port is pointed at another device and opened again, so the earlier failure must not
    // stick to the port.
    setPortDevice(3, "sim");
    const int id = openComm("COM4", 1024, 512);
    EXPECT_GE(id, 0);
    EXPECT_EQ(lastOpenError(), "") << "a successful open clears it";
    closeComm(id);
    setPortDevice(3, "");
}

TEST(CommOpen, MissingDeviceAndTheSimPort) {
    setPortDevice(3, "/nonexistent/vorn-tty");
    // Only the sign is checked, because the code differs by build: openFailed without Qt,
    // openNoDevice with it.
    EXPECT_LT(openComm("COM4", 1024, 512), 0);
    setPortDevice(3, "sim");
    // The rack is shared by the whole process, so state left by an earlier user is dropped before
    // the port opens.
    simRack().reset();
    const int id = openComm("com4", 1024, 512);
    ASSERT_GE(id, 0);
    EXPECT_EQ(openComm("COM4", 1024, 512), openInUse) << "the simulated module is one device";
    Dcb dcb;
    ASSERT_EQ(buildCommDcb("COM4:19200,n,8,1", dcb), 0);
    dcb.baudRate = baud38400Index;
    // A rate unlike the one about to be set, so that 38400 afterwards can only have come from
    // setCommState.
    simRack().setLineRate(1200);
    EXPECT_EQ(setCommState(id, dcb), 0);
    EXPECT_EQ(simRack().lineRate(), 38400);
    const std::uint8_t request[] = {0x02, 'y', 'C', 'F', 'F', '4', '8', 0x03};
    EXPECT_EQ(writeComm(id, request, 8), 8);
    // The simulated module has answered by the time the write returns, so a wait of 0 is enough.
    EXPECT_TRUE(waitReadable(id, 0));
    std::uint8_t in[8];
    // Eight bytes are asked for and five come back, the length of the whole answer.
    EXPECT_EQ(readComm(id, in, 8), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(in), 5), "\x06y79\x04");
    // The module's transmit line, read in a batch.
    EXPECT_FALSE(waitBatch(id, 0));
    const std::uint8_t line[] = {0x30, 0x31, 0x32};
    simRack().transmitOnLine(line);
    EXPECT_TRUE(waitBatch(id, 0));
    EXPECT_EQ(readComm(id, in, 8), 3);
    EXPECT_EQ(closeComm(id), 0);
    setPortDevice(3, "");
}

}  // namespace
}  // namespace comm
