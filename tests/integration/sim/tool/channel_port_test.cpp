// vorn-sim with a channel line of its own (--channel), against vornlink on its link line and the
// test on the channel's pseudo-terminal as the outside device: a document built and written with
// vornlink, the channel run, a receive frame written on the channel line is answered at once
// with the exact bytes of the send frame it names, and the receive monitor's frame lines show it;
// in Stop nothing is answered, nor a frame with a bad check; --send-every frames arrive on the
// channel line. Each wait has a limit; the fixture ends vorn-sim on every exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/frames.h"
#include "support/platform.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "support/terminal_end.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

using testing_support::Bytes;
using testing_support::operator+;
using testing_support::vornlinkProcess;

constexpr std::uint8_t STX = 0x02, ETX = 0x03, ENQ = 0x05, ACK = 0x06;

// Frame 0 SCALE_RX (STX 'W', RD1 as two converted elements, ETX, SUM 1) is answered by frame 1
// ANSWER (STX 'A', SD1 likewise); frame 2 PING (ENQ, no check) by frame 3 PONG (ACK "OK" ETX).
constexpr const char* documentJson = R"({
  "format": "vorn-frame-document", "version": 1,
  "basic": {"port": "COM1", "channelSide": "RS232 side", "station": 0, "monitorEntry": "4x32",
            "type": "Null Modem", "initCommand": "",
            "serial": {"baudRate": 38400, "dataBits": 8, "parity": "None", "stopBits": 1}},
  "frames": [
    {"number": 1, "name": "SCALE_RX", "txRx": "Rx", "header": "[STX]", "tail": "[ETX][BCC]",
     "segments": [{"number": 1, "kind": "const-ascii", "text": "W", "size": 1},
                  {"number": 2, "kind": "array-convert", "designator": "RD1", "size": 2}],
     "bcc": {"rule": "SUM 1"}, "immediateResponse": "ANSWER"},
    {"number": 2, "name": "ANSWER", "txRx": "Tx", "header": "[STX]", "tail": "[ETX][BCC]",
     "segments": [{"number": 1, "kind": "const-ascii", "text": "A", "size": 1},
                  {"number": 2, "kind": "array-convert", "designator": "SD1", "size": 2}],
     "bcc": {"rule": "SUM 1"}},
    {"number": 3, "name": "PING", "txRx": "Rx", "header": "[ENQ]", "segments": [], "tail": "",
     "immediateResponse": "PONG"},
    {"number": 4, "name": "PONG", "txRx": "Tx", "header": "[ACK]", "tail": "[ETX]",
     "segments": [{"number": 1, "kind": "const-ascii", "text": "OK", "size": 2}]}
  ]
})";

// SCALE_RX with the elements 12 and 34: 57 + 31 + 32 + 33 + 34 + 03 = 124, check "24".
const Bytes scaleRx{STX, 'W', '1', '2', '3', '4', ETX, '2', '4'};
const Bytes scaleRxBad{STX, 'W', '1', '2', '3', '4', ETX, '2', '5'};
// ANSWER with SD1 = 1, 2: 41 + 30 + 31 + 30 + 32 + 03 = 107, check "07".
const Bytes answer12{STX, 'A', '0', '1', '0', '2', ETX, '0', '7'};
const Bytes pong{ACK, 'O', 'K', ETX};

class ChannelPort : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_ON_WINDOWS(testing::noVornSim);
        std::ofstream("doc.json") << documentJson;
        const auto built = vornlinkProcess("build doc.json -o doc.frm");
        ASSERT_EQ(built.status, 0) << built.err;
    }
    // vorn-sim with the channel 0:232 on its own line at ch0; its second line names the channel's
    // pseudo-terminal, to which ch0 leads.
    void start(std::vector<std::string> options, bool trace) {
        options.insert(options.begin(), {"--channel", "0:232:" + channelLink()});
        sim.emplace(std::move(options), trace);
        const std::optional<std::string> line = sim->nextLine();
        ASSERT_TRUE(line);
        const std::smatch m = match(*line, R"(channel 0:232 (/dev/pts/\d+))");
        ASSERT_FALSE(m.empty()) << *line;
        EXPECT_EQ(std::filesystem::read_symlink(channelLink()).string(), m[1].str());
    }
    std::string channelLink() const { return (dir.path() / "ch0").string(); }
    void vornlink(const std::string& arguments) {
        const auto run = vornlinkProcess("-q " + arguments + " --port " + sim->path() + " --slot 0");
        ASSERT_EQ(run.status, 0) << arguments << ": " << run.err;
    }
    void writeAndRun() {
        vornlink("write doc.frm");
        vornlink("run --side rs232");
    }
    // The next trace line of the channel, without its time.
    std::string nextChannelLine() {
        const std::optional<std::string> line = sim->lineContaining(" channel 0:232 ");
        if (!line) return "(none)";
        const std::smatch m = match(*line, R"(\d\d:\d\d:\d\d\.\d{6} channel 0:232 (.*))");
        return m.empty() ? "(bad time) " + *line : m[1].str();
    }
    // The bytes the trace's "stopped: K bytes dropped" lines count (one a read of the line),
    // until they are at least `count`.
    std::size_t droppedInStop(std::size_t count) {
        std::size_t dropped = 0;
        while (dropped < count) {
            const std::string line = nextChannelLine();
            const std::smatch m = match(line, R"(stopped: (\d+) bytes dropped)");
            if (m.empty()) {
                ADD_FAILURE() << line;
                break;
            }
            dropped += std::stoul(m[1].str());
        }
        return dropped;
    }
    static std::smatch match(const std::string& text, const char* pattern) {
        std::smatch m;
        std::regex_match(text, m, std::regex(pattern));
        return m;
    }

    testing_support::TempDir dir;
    std::optional<testing::SimProcess> sim;  // after dir: it ends first, removing its links
};

TEST_F(ChannelPort, AReceiveFrameIsAnsweredAndTheReceiveMonitorShowsIt) {
    // Without the trace, which the monitor's polls would fill faster than the test reads it.
    ASSERT_NO_FATAL_FAILURE(start({"--sd", "0:232:SD1=1,0x02"}, false));
    writeAndRun();
    testing_support::TerminalEnd device(channelLink());
    ASSERT_TRUE(device.ok());
    ASSERT_TRUE(device.write(scaleRx));
    EXPECT_EQ(device.read(answer12.size()), answer12);
    ASSERT_TRUE(device.write(Bytes{ENQ}));
    EXPECT_EQ(device.read(pong.size()), pong);

    const auto monitor =
        vornlinkProcess("-q monitor --port " + sim->path() +
                        " --slot 0 --side rs232 --frames doc.frm --frames-only --duration 0.5");
    ASSERT_EQ(monitor.status, 0) << monitor.err;
    std::istringstream lines(monitor.out);
    std::vector<std::string> items;
    for (std::string line; std::getline(lines, line);) {
        const std::smatch m = match(line, R"(\d+ ms  (.*))");
        items.push_back(m.empty() ? line : m[1].str());
    }
    EXPECT_EQ(items,
              (std::vector<std::string>{"#0 SCALE_RX  02 57 31 32 33 34 03 32 34  BCC ok", "#2 PING  05"}));
    EXPECT_EQ(sim->stop(), 0);
}

TEST_F(ChannelPort, NothingIsAnsweredInStopNorAFrameWithABadCheck) {
    ASSERT_NO_FATAL_FAILURE(start({"--sd", "0:232:SD1=1,2", "--pace"}, true));
    vornlink("write doc.frm");  // Write stops the channel
    testing_support::TerminalEnd device(channelLink());
    ASSERT_TRUE(device.ok());
    ASSERT_TRUE(device.write(scaleRx));
    EXPECT_EQ(droppedInStop(scaleRx.size()), scaleRx.size());
    vornlink("run --side rs232");
    // Had either SCALE_RX been answered, its answer would come before PONG.
    ASSERT_TRUE(device.write(scaleRxBad));
    ASSERT_TRUE(device.write(Bytes{ENQ}));
    EXPECT_EQ(device.read(pong.size()), pong);
    EXPECT_EQ(nextChannelLine(), "rx #0 SCALE_RX bad: not answered");
    EXPECT_EQ(nextChannelLine(), "rx #2 PING none");
    // Paced at 38,400 baud, 8N1: one character of 260.4 us after PING's byte.
    EXPECT_EQ(nextChannelLine(), "tx #3 PONG none response 0.260 ms");
}

TEST_F(ChannelPort, PeriodicFramesArriveOnTheChannelLine) {
    ASSERT_NO_FATAL_FAILURE(start(
        {"--sd", "0:232:SD1=1,2", "--send-every", "0:232:ANSWER:20", "--send-every", "0:232:3:30"}, true));
    writeAndRun();
    testing_support::TerminalEnd device(channelLink());
    ASSERT_TRUE(device.ok());
    // ANSWER at 20 and 40 ms, PONG at 30 ms after Run.
    const Bytes expected = answer12 + pong + answer12;
    EXPECT_EQ(device.read(expected.size()), expected);
    EXPECT_EQ(nextChannelLine(), "tx #1 ANSWER ok");
    EXPECT_EQ(nextChannelLine(), "tx #3 PONG none");
    EXPECT_EQ(nextChannelLine(), "tx #1 ANSWER ok");
}

}  // namespace
}  // namespace vorn
