// vornlink and the frame decoder over a pseudo-terminal against vorn-sim's frame traffic: the
// receive monitor's live lines against --rx-frames follow the traffic's pattern frame by frame
// (a wrong check every 7th frame, every 11th cut short, stray bytes after every 13th), the send
// monitor's lines against --stream frames: stand beside the byte rows, and both are what
// `vornlink decode` makes of the capture they saved. Also decode's refusals and exit statuses.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "document/frame_file.h"
#include "support/frame_defs.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

using namespace testing_support;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of frame items ("12 ms  #0 ..."), without their times.
std::vector<std::string> itemLines(const std::string& text) {
    static const std::regex item(R"(^\d+ ms  (.*)$)");
    std::vector<std::string> out;
    std::smatch m;
    for (const std::string& line : linesOf(text))
        if (std::regex_match(line, m, item)) out.push_back(m[1]);
    return out;
}

std::vector<std::string> timedLines(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& line : linesOf(text))
        if (line.find(" ms  ") != std::string::npos) out.push_back(line);
    return out;
}

class VornlinkFrames : public ::testing::Test {
protected:
    void SetUp() override {
        // Receive frames 0 and 1 (one with SUM 1, one with the Default rule), send frame 2.
        ASSERT_TRUE(saveFrameFile("doc.frm", scaleStatusPollDocument(), 0));
    }
    TempDir dir;
};

TEST_F(VornlinkFrames, ReceiveMonitorLinesFollowTheTrafficFrameByFrame) {
    SKIP_WITHOUT_SERIAL_LINE();
    testing::SimProcess sim({"--rx-frames", "0:232:doc.frm"}, false);
    const auto run =
        vornlinkProcess("-q monitor --port " + sim.path() +
                        " --slot 0 --side rs232 --frames doc.frm --frames-only --duration 0.5 -o cap.csv");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> items = itemLines(run.out);
    // Only item lines: no byte rows with --frames-only.
    EXPECT_EQ(items.size(), linesOf(run.out).size());
    // The traffic's frames n = 1, 2, ...: frame 0 and 1 by turns, SCALE_RX's elements counting
    // 00 01, STATUS's the next; n = 7 and 21 with a wrong check (STATUS's check is not judged),
    // n = 11 and 22 cut short (unknown bytes before the next frame), stray bytes after 13 and 26.
    const char* expected[] = {
        "#0 SCALE_RX  02 57 30 30 30 31 03 31 42  BCC ok",   // n = 1, elements 00 01
        "#1 STATUS  06 02 03 30 30  BCC not checked",        // 2
        "#0 SCALE_RX  02 57 30 33 30 34 03 32 31  BCC ok",   // 3
        "#1 STATUS  06 05 03 30 30  BCC not checked",        // 4
        "#0 SCALE_RX  02 57 30 36 30 37 03 32 37  BCC ok",   // 5
        "#1 STATUS  06 08 03 30 30  BCC not checked",        // 6
        "#0 SCALE_RX  02 57 30 39 30 41 03 33 35  BCC bad",  // 7, its check 34 + 1
        "#1 STATUS  06 0B 03 30 30  BCC not checked",        // 8
        "#0 SCALE_RX  02 57 30 43 30 44 03 34 31  BCC ok",   // 9
        "#1 STATUS  06 0E 03 30 30  BCC not checked",        // 10
        "unknown  02 57 30 46",                              // 11, cut short
        "#1 STATUS  06 11 03 30 30  BCC not checked",        // 12
        "#0 SCALE_RX  02 57 31 32 31 33 03 32 31  BCC ok",   // 13
        "unknown  00 55 FF",                                 // the stray bytes after 13
        "#1 STATUS  06 14 03 30 31  BCC not checked",        // 14, a wrong check not judged
    };
    ASSERT_GE(items.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(items[k], expected[k]) << k;

    // decode of the capture it saved gives the same lines, times and all.
    const auto decoded = vornlinkProcess("decode cap.csv --frames doc.frm --direction rx");
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.out, run.out);
}

TEST_F(VornlinkFrames, SendMonitorLinesStandBesideTheByteRows) {
    SKIP_WITHOUT_SERIAL_LINE();
    testing::SimProcess sim({"--stream", "frames:doc.frm", "--pace"}, false);
    const auto run =
        vornlinkProcess("listen --port " + sim.path() + " --frames doc.frm --hex --duration 1.5 -o cap.csv");
    ASSERT_EQ(run.status, 0) << run.err;
    // Every line is a row of at most 20 bytes or an item of POLL (or an unknown run).
    static const std::regex row(R"(^([0-9a-f]{2} ){1,20}$)");
    static const std::regex poll(
        R"(^\d+ ms  (#2 POLL  05 50 (3[0-9]|4[1-6]) (3[0-9]|4[1-6]) 03 [0-9A-F]{2}  BCC (ok|bad)|unknown ( [0-9A-F]{2})+|#2 POLL ( [0-9A-F]{2})+  incomplete)$)");
    std::size_t rows = 0, good = 0, bad = 0;
    for (const std::string& line : linesOf(run.out)) {
        if (std::regex_match(line, row)) {
            ++rows;
            continue;
        }
        EXPECT_TRUE(std::regex_match(line, poll)) << line;
        good += line.find("BCC ok") != std::string::npos;
        bad += line.find("BCC bad") != std::string::npos;
    }
    EXPECT_GT(rows, 0u);
    EXPECT_GT(good, bad);
    EXPECT_GT(bad, 0u);
    // The item lines are decode's lines of the capture it saved.
    const auto decoded = vornlinkProcess("decode cap.csv --frames doc.frm --direction tx");
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(timedLines(run.out), linesOf(decoded.out));
}

// Unpaced, vorn-sim writes the traffic as fast as the line takes it, so that the reader falls
// behind and most writes go in part: what the reader gets is still the traffic, byte for byte.
TEST_F(VornlinkFrames, AnUnpacedStreamCarriesTheTrafficUnbroken) {
    SKIP_WITHOUT_SERIAL_LINE();
    testing::SimProcess sim({"--stream", "frames:doc.frm"}, false);
    const auto run = vornlinkProcess("-q listen --port " + sim.path() + " --duration 0.3 -o cap.bin");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto decoded = vornlinkProcess("decode cap.bin --frames doc.frm --direction tx");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const std::vector<std::string> items = linesOf(decoded.out);
    ASSERT_GT(items.size(), 100u);
    // Between the first item (the capture begins inside the traffic) and the last (it ends
    // there): POLL frames, and unknown runs of cut frames' first halves and of the stray bytes.
    static const std::regex traffic(
        R"(^byte \d+  (#2 POLL  05 50 (3[0-9]|4[1-6]) (3[0-9]|4[1-6]) 03 [0-9A-F]{2}  BCC (ok|bad))"
        R"(|unknown  (05 50 (3[0-9]|4[1-6])|00 55 FF)( (05 50 (3[0-9]|4[1-6])|00 55 FF))*)$)");
    for (std::size_t k = 1; k + 1 < items.size(); ++k)
        ASSERT_TRUE(std::regex_match(items[k], traffic)) << k << ": " << items[k];
}

// -q after the command's own options, with --frames and without --frames-only: the frame lines
// alone, as the README says, no byte rows.
TEST_F(VornlinkFrames, QuietWithFramesPrintsOnlyTheFrameLines) {
    SKIP_WITHOUT_SERIAL_LINE();
    testing::SimProcess sim({"--stream", "frames:doc.frm", "--pace"}, false);
    const auto run = vornlinkProcess("listen --port " + sim.path() + " --duration 0.3 --frames doc.frm -q");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(linesOf(run.out).empty());
    EXPECT_EQ(itemLines(run.out).size(), linesOf(run.out).size()) << run.out;
}

TEST_F(VornlinkFrames, DecodeReadsOurCapturesAndRefusesOthers) {
    std::ofstream("cap.bin", std::ios::binary) << std::string("\x05P0A\x03\x0B\x05P", 8);
    std::ofstream("cap.txt") << "00000000  05 50\n";
    std::ofstream("bad.csv") << "ms,offset,count,hex\n3,0,2,0550\n9,5,1,41\n";
    std::ofstream("other.csv") << "time,bytes\n";
    std::ofstream("digits.csv") << "ms,offset,count,hex\n3,0,2,05a0\n9,2,1,G1\n";
    std::ofstream("zero.csv") << "ms,offset,count,hex\n3,0,0,\n";
    std::ofstream("late.csv") << "ms,offset,count,hex\n4294967296,0,1,05\n";
    std::ofstream("crlf.csv", std::ios::binary)
        << "ms,offset,count,hex\r\n3,0,6,05503041030B\r\n9,6,2,0550\r\n";
    std::ofstream("clock.csv") << "ms,offset,count,hex,clock\n3,0,6,05503041030B,2027-01-04 13:39:32.003\n";
    std::ofstream("short.csv") << "ms,offset,count,hex,clock\n3,0,6,05503041030B\n";
    // arguments | status | standard output | standard error
    const struct {
        std::string arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        // 50 ^ 30 ^ 41 ^ 03 = 22 as one byte; the check found is 0B: bad
        {"decode cap.bin --frames doc.frm", 0,
         "byte 0  #2 POLL  05 50 30 41 03 0B  BCC bad\nbyte 6  #2 POLL  05 50  incomplete\n", ""},
        {"decode cap.bin --frames doc.frm --direction rx", 0, "byte 0  unknown  05 50 30 41 03 0B 05 50\n",
         ""},
        {"decode cap.bin --frames doc.frm --json", 0,
         R"({"offset":0,"length":6,"msFirst":null,"msLast":null,"kind":"frame","frame":2,"name":"POLL",)"
         R"("hex":"05503041030B","segments":[{"number":1,"kind":"const-ascii","value":"P"},)"
         R"({"number":2,"kind":"array-convert","designator":"SD1","value":[10]}],"check":{"found":"0B",)"
         R"("expected":"22","rule":"XOR 1","formula":"XOR 1: exclusive-or of H[1]~T[0] (frame bytes 1..4) = 22",)"
         R"("verdict":"bad"}})"
         "\n"
         R"({"offset":6,"length":2,"msFirst":null,"msLast":null,"kind":"incomplete","frame":2,"name":"POLL",)"
         R"("hex":"0550","segments":[{"number":1,"kind":"const-ascii","value":"P"}],"check":{"found":null,)"
         R"("expected":null,"rule":null,"formula":null,"verdict":"none"}})"
         "\n",
         ""},
        {"decode cap.txt --frames doc.frm", 1, "",
         "vornlink: cap.txt is a text dump; decode reads a .bin or .csv capture\n"},
        {"decode bad.csv --frames doc.frm", 1, "",
         "vornlink: bad.csv:3: not a capture with times: the offset is not where the chunk before ended\n"},
        {"decode digits.csv --frames doc.frm", 1, "",
         "vornlink: digits.csv:3: not a capture with times: the bytes are not hex digits\n"},
        {"decode zero.csv --frames doc.frm", 1, "",
         "vornlink: zero.csv:2: not a capture with times: a chunk of count 0 holds no byte\n"},
        {"decode late.csv --frames doc.frm", 1, "",
         "vornlink: late.csv:2: not a capture with times: the time 4294967296 ms is beyond 32 bits\n"},
        // Line ends of either kind; the clock column of the monitors' newer files.
        {"decode crlf.csv --frames doc.frm", 0,
         "3 ms  #2 POLL  05 50 30 41 03 0B  BCC bad\n9 ms  #2 POLL  05 50  incomplete\n", ""},
        {"decode clock.csv --frames doc.frm", 0, "3 ms  #2 POLL  05 50 30 41 03 0B  BCC bad\n", ""},
        {"decode short.csv --frames doc.frm", 1, "",
         "vornlink: short.csv:2: not a capture with times: 5 fields expected\n"},
        {"decode other.csv --frames doc.frm", 1, "",
         "vornlink: other.csv:1: not a capture with times: its first line is not ms,offset,count,hex\n"},
        {"decode none.bin --frames doc.frm", 1, "", "vornlink: none.bin cannot be read\n"},
        {"decode cap.bin --frames none.frm", 1, "",
         "File Open Error: Can't open the frame file. (none.frm)\n"},
        {"decode cap.bin", 2, "", "vornlink: --frames is required\n"},
        {"listen --port sim --frames-only", 2, "", "vornlink: --frames-only requires --frames\n"},
    };
    for (const auto& c : cases) {
        const auto run = vornlinkProcess(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out, c.out) << c.arguments;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.arguments;
    }
}

// Many reads of the file and many lines of it: every item once, at its offset, whichever read
// boundary it straddles.
TEST_F(VornlinkFrames, DecodeStreamsACaptureOfManyReads) {
    const std::string poll("\x05P0A\x03\x0B", 6);
    std::string bytes, csv = "ms,offset,count,hex\n";
    for (int k = 0; k < 20'000; ++k) {
        bytes += poll;
        csv += std::to_string(k) + "," + std::to_string(6 * k) + ",6,05503041030B\n";
    }
    std::ofstream("many.bin", std::ios::binary) << bytes;
    std::ofstream("many.csv") << csv;
    // file | the last line
    const std::pair<const char*, const char*> cases[] = {
        {"many.bin", "byte 119994  #2 POLL  05 50 30 41 03 0B  BCC bad"},
        {"many.csv", "19999 ms  #2 POLL  05 50 30 41 03 0B  BCC bad"},
    };
    for (const auto& [file, last] : cases) {
        const auto run = vornlinkProcess(std::string("decode ") + file + " --frames doc.frm");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = linesOf(run.out);
        ASSERT_EQ(lines.size(), 20'000u) << file;
        EXPECT_EQ(lines.back(), last);
        // The frame across the first read's end (65,536 bytes).
        EXPECT_EQ(lines[10'922], std::string(file) == "many.bin"
                                     ? "byte 65532  #2 POLL  05 50 30 41 03 0B  BCC bad"
                                     : "10922 ms  #2 POLL  05 50 30 41 03 0B  BCC bad");
    }
}

TEST_F(VornlinkFrames, SimulatorTrafficNeedsFramesOfItsDirection) {
    SKIP_ON_WINDOWS(testing::noVornSim);
    ASSERT_TRUE(saveFrameFile("send.frm", documentOf({frameRecord("POLL", 1, {0x05}, {}, {})}), 0));
    const std::string sim = std::getenv("VORN_SIM_BIN");
    // options | exit status | the start of standard error
    const struct {
        std::string options;
        int status;
        std::string err;
    } cases[] = {
        {"--rx-frames 0:232:send.frm", 2, "vorn-sim: --rx-frames: send.frm defines no receive frames\n"},
        {"--stream frames:none.frm", 2, "vorn-sim: --stream: none.frm cannot be read as a frame file\n"},
        {"--rx-frames 0:233:doc.frm", 2, "vorn-sim: --rx-frames: SIDE is 232 or 422\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testing_support::runCommand(sim + " " + c.options + " >sim.out 2>sim.err"), c.status)
            << c.options;
        EXPECT_EQ(fileText("sim.err"), c.err) << c.options;
    }
    testing_support::runCommand(sim + " --help >sim.out");
    EXPECT_NE(fileText("sim.out").find("--rx-frames SLOT:SIDE:DOC.frm"), std::string::npos);
    EXPECT_NE(fileText("sim.out").find("--stream counter|frames:DOC.frm|FILE"), std::string::npos);
}

}  // namespace
}  // namespace vorn
