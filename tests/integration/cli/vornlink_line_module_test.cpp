// vornlink line and send as the outside device on the line of a module that runs its frames: a
// paced vorn-sim with a channel line of its own, the document written and the channel run over
// its link. The module's immediate response to a receive frame follows it on the timeline with a
// response time, and the receive monitor shows that the module received the frame; a reply rule
// answers the module's periodic frame; a frame sent with a wrong check on purpose is not
// answered; in Stop nothing is. The line log saved gives decode the same timeline. Each wait has
// a limit: a session ends (as at Ctrl+C) once the lines the test waits for have come.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/ui/console.h"
#include "support/channel_module.h"
#include "support/platform.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vorn {
namespace {

using namespace testing_support;

// #0 REQ (received by the module) is answered by #1 WEIGHT at once; #2 ACK is a receive frame
// of a single byte that nothing answers.
constexpr const char* documentJson = R"({
  "format": "vorn-frame-document", "version": 1,
  "basic": {"port": "COM1", "channelSide": "RS232 side", "station": 0, "monitorEntry": "4x32",
            "type": "Null Modem", "initCommand": "",
            "serial": {"baudRate": 1200, "dataBits": 8, "parity": "None", "stopBits": 1}},
  "frames": [
    {"number": 1, "name": "REQ", "txRx": "Rx", "header": "[STX]", "tail": "[ETX][BCC]",
     "segments": [{"number": 1, "kind": "const-ascii", "text": "R", "size": 1},
                  {"number": 2, "kind": "array-convert", "designator": "RD1", "size": 2}],
     "bcc": {"rule": "SUM 1"}, "immediateResponse": "WEIGHT"},
    {"number": 2, "name": "WEIGHT", "txRx": "Tx", "header": "[STX]", "tail": "[ETX][BCC]",
     "segments": [{"number": 1, "kind": "const-ascii", "text": "W", "size": 1},
                  {"number": 2, "kind": "array-convert", "designator": "SD1", "size": 2}],
     "bcc": {"rule": "SUM 1"}},
    {"number": 3, "name": "ACK", "txRx": "Rx", "header": "[ACK]", "segments": [], "tail": ""}
  ]
})";

// REQ with RD1 = 05 06: 52 + 30 + 35 + 30 + 36 + 03 = 120, its check 20. WEIGHT with SD1 = 01 02:
// 57 + 30 + 31 + 30 + 32 + 03 = 11D, its check 1D.
constexpr const char* req56 = "#0 REQ  02 52 30 35 30 36 03 32 30  BCC ok";
constexpr const char* weight12 = "#1 WEIGHT  02 57 30 31 30 32 03 31 44  BCC ok";

// The channel runs at 1200 baud: a frame cut short is given up after 10 quiet characters, 83 ms
// there, far longer than a busy machine keeps vorn-sim's paced writer from its next character
// (at 38,400 baud that is 2.6 ms, which a loaded machine sometimes exceeds, cutting a frame in
// two). A frame of 9 characters takes 75 ms, so the rounds are 400 ms apart.

// vornlink line in the test's process, its standard output a pipe that a thread reads: once
// `items` timeline lines have come the session is ended as Ctrl+C ends it.
struct LineRun {
    VornlinkResult result;
    std::vector<std::string> lines;
};

#ifndef _WIN32
LineRun lineSession(std::vector<std::string> args, std::size_t items) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::FILE* out = ::fdopen(fds[1], "w");
    std::FILE* err = scratchFile();
    LineRun run;
    std::thread reader([&] {
        std::string text;
        char chunk[512];
        std::size_t seen = 0;
        for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) {
            text.append(chunk, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = text.find('\n')) != std::string::npos; text.erase(0, nl + 1)) {
                run.lines.push_back(text.substr(0, nl));
                if (++seen == items) ui::console::interrupt();
            }
        }
        ::close(fds[0]);
    });
    args.insert(args.end(), {"--duration", "30"});  // the limit, should the lines not come
    run.result.status = vornlinkOn(args, vorn::cli::Streams{out, err, false, false});
    std::fclose(out);
    reader.join();
    run.result.err = contentsOf(err);
    return run;
}
#else
// Never run there: the tests skip without a serial line first.
LineRun lineSession(std::vector<std::string>, std::size_t) { return {}; }
#endif

// The lines without their clock time and ms, the response kept as whether there is one.
std::vector<std::string> untimed(const std::vector<std::string>& lines) {
    static const std::regex line(R"(^\d\d:\d\d:\d\d\.\d{3}  \d+\.\d ms  (.*?)(  response \d+\.\d ms)?$)");
    std::vector<std::string> out;
    std::smatch m;
    for (const std::string& l : lines)
        out.push_back(std::regex_match(l, m, line) ? m[1].str() + (m[2].matched ? "  response" : "")
                                                   : "?" + l);
    return out;
}

class VornlinkLineModule : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_SERIAL_LINE();
        std::ofstream("doc.json") << documentJson;
        const auto built = vornlinkProcess("build doc.json -o doc.frm");
        ASSERT_EQ(built.status, 0) << built.err;
    }
    void start(std::vector<std::string> options = {}) {
        startChannelModule(sim, channel(), std::move(options));
    }
    std::string channel() const { return (dir.path() / "ch0").string(); }
    void link(const std::string& arguments) {
        const auto run = vornlinkProcess("-q " + arguments + " --port " + sim->path() + " --slot 0");
        ASSERT_EQ(run.status, 0) << arguments << ": " << run.err;
    }
    // The module's next channel trace line, without its time.
    std::string traced() {
        const std::optional<std::string> line = sim->lineContaining(" channel 0:232 ");
        if (!line) return "(none)";
        static const std::regex timed(
            R"(\d\d:\d\d:\d\d\.\d{6} channel 0:232 (.*?)( response \d+\.\d{3} ms)?)");
        std::smatch m;
        return std::regex_match(*line, m, timed) ? m[1].str() + (m[2].matched ? " response" : "") : *line;
    }

    TempDir dir;
    std::optional<testing::SimProcess> sim;  // after dir: it ends first, removing its links
};

TEST_F(VornlinkLineModule, TheModulesAnswerFollowsTheFrameWithItsResponseTime) {
    start();
    const LineRun run =
        lineSession({"line", "--port", channel(), "--frames", "doc.frm", "--baud", "1200", "--send",
                     "0:RD1=5,6", "--every", "400", "--count", "2", "-o", "line.csv"},
                    4);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    // Paced, the module's answer begins one character after the request's last byte.
    EXPECT_EQ(untimed(run.lines), (std::vector<std::string>{
                                      std::string("->  ") + req56,
                                      std::string("<-  ") + weight12 + "  response",
                                      std::string("->  ") + req56 + "  response",
                                      std::string("<-  ") + weight12 + "  response",
                                  }));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(traced(), "rx #0 REQ ok");
        EXPECT_EQ(traced(), "tx #1 WEIGHT ok response");
    }
    const VornlinkResult decoded = vornlinkInProcess({"decode", "line.csv", "--frames", "doc.frm"});
    std::ostringstream live;
    for (const std::string& l : run.lines) live << l << '\n';
    EXPECT_EQ(decoded.out, live.str()) << "the line log gives the same timeline";
    // What the module received, as its receive monitor shows it.
    const auto monitor =
        vornlinkProcess("-q monitor --port " + sim->path() +
                        " --slot 0 --side rs232 --frames doc.frm --frames-only --duration 1");
    EXPECT_EQ(monitor.status, 0) << monitor.err;
    static const std::regex frameLine(R"(\d+ ms  (.*))");
    std::istringstream lines(monitor.out);
    std::vector<std::string> received;
    std::smatch m;
    for (std::string l; std::getline(lines, l);)
        if (std::regex_match(l, m, frameLine)) received.push_back(m[1]);
    EXPECT_EQ(received, (std::vector<std::string>{req56, req56}));
}

TEST_F(VornlinkLineModule, AReplyRuleAnswersTheModulesPeriodicFrame) {
    start({"--send-every", "0:232:1:400"});
    const LineRun run = lineSession(
        {"line", "--port", channel(), "--frames", "doc.frm", "--baud", "1200", "--reply", "1:2"}, 4);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(untimed(run.lines), (std::vector<std::string>{
                                      std::string("<-  ") + weight12,
                                      "->  #2 ACK  06  response",
                                      std::string("<-  ") + weight12 + "  response",
                                      "->  #2 ACK  06  response",
                                  }));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(traced(), "tx #1 WEIGHT ok");
        EXPECT_EQ(traced(), "rx #2 ACK none");
    }
}

TEST_F(VornlinkLineModule, AWrongCheckSentOnPurposeIsNotAnsweredNorAnythingInStop) {
    start();
    const auto send = [&](const std::string& extra) {
        const auto r = vornlinkProcess("-q send --port " + channel() + " --frames doc.frm --frame 0" + extra);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    // REQ with RD1 = 00 00: 52 + 30 + 30 + 30 + 30 + 03 = 115, its check 15; sent with 00.
    EXPECT_EQ(send(" --check 00"), "02 52 30 30 30 30 03 30 30\n");
    EXPECT_EQ(traced(), "rx #0 REQ bad: not answered");
    send("");
    // Had the bad one been answered, its answer would have come first.
    EXPECT_EQ(traced(), "rx #0 REQ ok");
    EXPECT_EQ(traced(), "tx #1 WEIGHT ok response");
    link("stop --side rs232");
    send("");
    EXPECT_EQ(traced(), "stopped: 9 bytes dropped");
    link("run --side rs232");
    send("");
    EXPECT_EQ(traced(), "rx #0 REQ ok") << "nothing was answered in Stop";
    EXPECT_EQ(traced(), "tx #1 WEIGHT ok response");
}

#ifndef _WIN32
TEST_F(VornlinkLineModule, TerminateEndsTheSessionWithTheLineLogSaved) {
    start();
    const pid_t pid = startVornlink({"line", "--port", channel(), "--frames", "doc.frm", "--baud", "1200",
                                     "--send", "0:RD1=5,6", "--every", "400", "-o", "line.csv"});
    ASSERT_GT(pid, 0);
    // Two rounds answered, as the module saw them, then SIGTERM as a service manager sends it.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(traced(), "rx #0 REQ ok");
        EXPECT_EQ(traced(), "tx #1 WEIGHT ok response");
    }
    ::kill(pid, SIGTERM);
    EXPECT_EQ(exitStatusOf(pid), 0) << fileText("vornlink.err");
    const std::string log = fileText("line.csv");
    EXPECT_EQ(log.substr(0, log.find('\n')), "unix_us,us,us_last,direction,offset,count,frame,hex");
    EXPECT_NE(log.find(",out,0,9,0,025230353036033230\n"), std::string::npos) << log;
    EXPECT_NE(log.find(",out,9,9,0,025230353036033230\n"), std::string::npos) << log;
    const VornlinkResult decoded = vornlinkInProcess({"decode", "line.csv", "--frames", "doc.frm"});
    EXPECT_EQ(decoded.out, fileText("vornlink.out")) << "what it printed is what the log gives";
}
#endif

}  // namespace
}  // namespace vorn
