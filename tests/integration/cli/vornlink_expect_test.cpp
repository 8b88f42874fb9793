// vornlink's verdict for scripts, the executable run as a script runs it: decode of a capture
// made by hand with rules that hold and rules that fail (the summary and the failing rules word
// for word, the status), --summary alone and as JSON, rules refused before anything runs; and
// monitor and listen --frames against vorn-sim's frame traffic, whose summary and verdict are
// those that decode gives for the capture they saved.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "document/frame_file.h"
#include "support/frame_defs.h"
#include "support/platform.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

using namespace testing_support;

// The frames of scaleStatusPollDocument and a capture of each kind of item.
class VornlinkExpect : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(saveFrameFile("doc.frm", scaleStatusPollDocument(), 0));
        const std::uint8_t capture[] = {
            0x02, 0x57, 0x30, 0x30, 0x30, 0x31, 0x03, 0x31, 0x42,  // 0: SCALE_RX, sum 1B: ok
            0x02, 0x57, 0x30, 0x30, 0x30, 0x31, 0x03, 0x31, 0x42,  // 9: the same
            0x06, 0x02, 0x03, 0x30, 0x30,                          // 18: STATUS, Default: not checked
            0x78, 0x79,                                            // 23: unknown
            0x05, 0x50, 0x30, 0x41, 0x03, 0x0B,                    // 25: POLL, 50^30^41^03 = 22: bad
            0x00, 0x55, 0xFF,                                      // 31: unknown
            0x05, 0x50,                                            // 34: POLL cut off: incomplete
        };
        std::ofstream("cap.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(capture), sizeof capture);
    }
    TempDir dir;
};

constexpr const char* items =
    "byte 0  #0 SCALE_RX  02 57 30 30 30 31 03 31 42  BCC ok\n"
    "byte 9  #0 SCALE_RX  02 57 30 30 30 31 03 31 42  BCC ok\n"
    "byte 18  #1 STATUS  06 02 03 30 30  BCC not checked\n"
    "byte 23  unknown  78 79\n"
    "byte 25  #2 POLL  05 50 30 41 03 0B  BCC bad\n"
    "byte 31  unknown  00 55 FF\n"
    "byte 34  #2 POLL  05 50  incomplete\n";

constexpr const char* summary =
    "summary: 36 bytes\n"
    "frames: 4 (ok 2, bad 1, not checked 1, no check 0)\n"
    "#0 SCALE_RX: 2 (ok 2, bad 0, not checked 0, no check 0)\n"
    "#1 STATUS: 1 (ok 0, bad 0, not checked 1, no check 0)\n"
    "#2 POLL: 1 (ok 0, bad 1, not checked 0, no check 0)\n"
    "unknown: 2 runs (5 bytes)\n"
    "incomplete: 1\n";

TEST_F(VornlinkExpect, DecodeJudgesItsRulesOnTheItems) {
    std::ofstream("line.csv") << "unix_us,us,us_last,direction,offset,count,frame,hex\n";
    const std::string json =
        R"({"kind":"summary","bytes":36,"frames":4,"ok":2,"bad":1,"notChecked":1,"noCheck":0,"unknown":2,)"
        R"("unknownBytes":5,"incomplete":1,"byFrame":[)"
        R"({"frame":0,"name":"SCALE_RX","frames":2,"ok":2,"bad":0,"notChecked":0,"noCheck":0},)"
        R"({"frame":1,"name":"STATUS","frames":1,"ok":0,"bad":0,"notChecked":1,"noCheck":0},)"
        R"({"frame":2,"name":"POLL","frames":1,"ok":0,"bad":1,"notChecked":0,"noCheck":0}]})"
        "\n";
    // arguments after "decode cap.bin --frames doc.frm" | status | standard output | standard error
    const struct {
        std::string arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {R"(--expect "#0>=2" --expect "bad<=1" --expect "incomplete<=1" --expect "unknown==2")", 0,
         std::string(items) + summary, ""},
        {R"(--expect "#2.bad == 1" --expect "notchecked!=0" --expect "unknown.bytes>4" --expect "frames<5")",
         0, std::string(items) + summary, ""},
        {R"(--summary --expect "#0>=3" --expect "bad==0" --expect "#1.notchecked==1" --expect "unknown.bytes!=5")",
         1, summary,
         "vornlink: expected #0>=3, found 2\nvornlink: expected bad==0, found 1\n"
         "vornlink: expected unknown.bytes!=5, found 5\n"},
        {"--summary", 0, summary, ""},
        {"--summary --json", 0, json, ""},
        {R"(--summary --json --expect "#0.ok==3")", 1, json, "vornlink: expected #0.ok==3, found 2\n"},
        {R"(--direction rx --summary --expect "incomplete==0")", 0,
         "summary: 36 bytes\n"
         "frames: 3 (ok 2, bad 0, not checked 1, no check 0)\n"
         "#0 SCALE_RX: 2 (ok 2, bad 0, not checked 0, no check 0)\n"
         "#1 STATUS: 1 (ok 0, bad 0, not checked 1, no check 0)\n"
         "unknown: 1 run (13 bytes)\n"
         "incomplete: 0\n",
         ""},
        {R"(--expect "#3>=1")", 2, "",
         "vornlink: --expect: #3>=1: frame 3 is not among the frames looked for (#0 SCALE_RX, #1 STATUS, #2 "
         "POLL)\n"},
        {R"(--direction rx --expect "bad==0" --expect "#2>=1")", 2, "",
         "vornlink: --expect: #2>=1: frame 2 is not among the frames looked for (#0 SCALE_RX, #1 STATUS)\n"},
        {R"(--expect "#64>=1")", 2, "", "vornlink: --expect: #64>=1: frame 64 is outside 0..63\n"},
        {R"(--expect "bad=>0")", 2, "",
         "vornlink: --expect: bad=>0: '=>' is no operator (>=, <=, ==, !=, >, <)\n"},
    };
    for (const auto& c : cases) {
        const auto run = vornlinkProcess("decode cap.bin --frames doc.frm " + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out, c.out) << c.arguments;
        // A usage error goes on with the usage.
        EXPECT_EQ(c.status == 2 ? run.err.substr(0, c.err.size()) : run.err, c.err) << c.arguments;
    }
    // A run that fails for another reason keeps its status and message; a line log is refused.
    const struct {
        std::string arguments;
        int status;
        std::string err;
    } others[] = {
        {R"(decode none.bin --frames doc.frm --expect "bad==0")", 1, "vornlink: none.bin cannot be read\n"},
        {R"(decode line.csv --frames doc.frm --summary)", 2,
         "vornlink: line.csv is a line log: --expect and --summary count the items of a monitor's capture, "
         "not "
         "a timeline of both directions\n"},
    };
    for (const auto& c : others) {
        const auto run = vornlinkProcess(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
}

TEST_F(VornlinkExpect, MonitorRulesAreRefusedBeforeThePortOpens) {
    // arguments | the start of standard error
    const struct {
        std::string arguments;
        std::string err;
    } cases[] = {
        {R"(monitor --port /nonexistent/tty --slot 0 --side rs232 --frames doc.frm --expect "#2>=1")",
         "vornlink: --expect: #2>=1: frame 2 is not among the frames looked for (#0 SCALE_RX, #1 STATUS)\n"},
        {R"(listen --port /nonexistent/tty --frames doc.frm --expect "#0>=1")",
         "vornlink: --expect: #0>=1: frame 0 is not among the frames looked for (#2 POLL)\n"},
        {R"(listen --port /nonexistent/tty --frames doc.frm --expect "#2.ok>>1")",
         "vornlink: --expect: #2.ok>>1: '>>' is no operator (>=, <=, ==, !=, >, <)\n"},
        {R"(listen --port /nonexistent/tty --expect "bad==0")", "vornlink: --expect requires --frames\n"},
        {"listen --port /nonexistent/tty --summary", "vornlink: --summary requires --frames\n"},
    };
    for (const auto& c : cases) {
        const auto run = vornlinkProcess(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.arguments;
        EXPECT_EQ(run.err.find("Offline"), std::string::npos) << c.arguments;
    }
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t matching(const std::vector<std::string>& lines, const std::regex& pattern) {
    std::size_t n = 0;
    for (const std::string& line : lines) n += std::regex_match(line, pattern);
    return n;
}

// The receive monitor against vorn-sim's frame traffic of SCALE_RX and STATUS by turns: a rule
// that holds whatever the capture's length, one that cannot hold, named with the number of frame
// lines printed; the same summary and verdict from decode of the capture it saved.
TEST_F(VornlinkExpect, MonitorJudgesTheLiveItems) {
    SKIP_WITHOUT_SERIAL_LINE();
    testing::SimProcess sim({"--rx-frames", "0:232:doc.frm", "--pace"}, false);
    const std::string rules = R"( --expect "#0>=1" --expect "#1.ok==0" --expect "frames>=1000000")";
    const auto run =
        vornlinkProcess("-q monitor --port " + sim.path() +
                        " --slot 0 --side rs232 --frames doc.frm --duration 1 -o cap.csv" + rules);
    ASSERT_EQ(run.status, 1) << run.err;
    // The item lines, then the summary: every item line is one of the frames' or an unknown run.
    const std::size_t at = run.out.find("summary: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::vector<std::string> lines = linesOf(run.out.substr(0, at));
    static const std::regex item(R"(^\d+ ms  ((#0 SCALE_RX|#1 STATUS)  .*|unknown ( [0-9A-F]{2})+)$)");
    EXPECT_EQ(matching(lines, item), lines.size());
    // Both frames carry a check place: each whole frame's line ends in its verdict.
    const std::size_t frames = matching(lines, std::regex(R"(^\d+ ms  #[01] .*  BCC (ok|bad|not checked)$)"));
    ASSERT_GT(frames, 0u);
    EXPECT_EQ(run.err, "vornlink: expected frames>=1000000, found " + std::to_string(frames) + "\n");
    const std::string liveSummary = run.out.substr(at);
    EXPECT_EQ(linesOf(liveSummary).at(1).rfind("frames: " + std::to_string(frames) + " (", 0), 0u)
        << liveSummary;

    const auto decoded = vornlinkProcess("decode cap.csv --frames doc.frm --direction rx --summary" + rules);
    EXPECT_EQ(decoded.status, 1);
    EXPECT_EQ(decoded.out, liveSummary);
    EXPECT_EQ(decoded.err, run.err);
}

// The send monitor against vorn-sim's stream of POLL frames: --summary prints the summary alone,
// no byte rows, no item lines. Into "-o -" standard output carries the capture alone, and the
// item lines and the summary go to standard error, where the outcome lines go. Each summary is
// decode's of the capture saved.
TEST_F(VornlinkExpect, ListenPrintsTheSummaryApartFromTheCapture) {
    SKIP_WITHOUT_SERIAL_LINE();
    testing::SimProcess sim({"--stream", "frames:doc.frm", "--pace"}, false);
    const std::string listen = "listen --port " + sim.path() + " --frames doc.frm --duration 1 ";
    const auto alone = vornlinkProcess(listen + "--hex --summary -o cap.csv");
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.err, "");
    const auto saved = vornlinkProcess("decode cap.csv --frames doc.frm --direction tx --summary");
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(alone.out, saved.out);
    EXPECT_EQ(alone.out.rfind("summary: ", 0), 0u) << alone.out;

    const auto beside = vornlinkProcess(listen + R"(-o - --expect "#2>=1")");
    ASSERT_EQ(beside.status, 0) << beside.err;
    const std::size_t at = beside.err.find("summary: " + std::to_string(beside.out.size()) + " bytes\n");
    ASSERT_NE(at, std::string::npos) << beside.err;
    static const std::regex item(R"(^\d+ ms  (#2 POLL  .*|unknown ( [0-9A-F]{2})+)$)");
    const std::vector<std::string> lines = linesOf(beside.err.substr(0, at));
    EXPECT_GT(lines.size(), 0u);
    EXPECT_EQ(matching(lines, item), lines.size());
    std::ofstream("live.bin", std::ios::binary) << beside.out;
    const auto decoded = vornlinkProcess("decode live.bin --frames doc.frm --direction tx --summary");
    EXPECT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.out, beside.err.substr(at));
}

}  // namespace
}  // namespace vorn
