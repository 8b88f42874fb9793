// vornlink line and send, the PC as the outside device: every refusal named before a port is
// opened (exit 2), the bytes of a frame to send, and a session over a pseudo-terminal whose
// other side the test plays as the module's channel: a frame sent, the module's answer, the
// reply by rule, all printed on one timeline, and the line log saved that decode reads back
// into the same lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <thread>

#include "document/frame_file.h"
#include "platform/ui/console.h"
#include "support/line_frames.h"
#include "support/platform.h"
#include "support/pty_peer.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

class VornlinkLine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(saveFrameFile("doc.frm", lineDocument(), 0)); }
    TempDir dir;
};

TEST_F(VornlinkLine, RefusalsNameWhatIsWrongBeforeAPortOpens) {
    // A port that cannot open: a refusal that came after the open would say so, with status 1.
    const std::string port = "/dev/vorn-no-such-line";
    // arguments after the command | message on standard error
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"line", "--send", "5"}, "vornlink: --send 5: frame 5 is not in use\n"},
        {{"line", "--send", "6"}, "vornlink: --send 6: frame 6 (EMPTY) puts no bytes on the line\n"},
        {{"line", "--send", "x"}, "vornlink: --send x: the frame is a number 0..63, then :ELEMENTS if any\n"},
        {{"line", "--send", "0:RD9=1"},
         "vornlink: --send 0:RD9=1: frame 0 has no array RD9 (its arrays: RD1)\n"},
        {{"line", "--send", "0:RD1=1,300"},
         "vornlink: --send 0:RD1=1,300: RD1[1]: '300' is no element value (0..255, in decimal or as 0x "
         "hex)\n"},
        {{"line", "--reply", "0:1"},
         "vornlink: --reply 0:1: frame 0 is no send frame: the PC receives the module's send frames\n"},
        {{"line", "--reply", "1:5"}, "vornlink: --reply 1:5: frame 5 is not in use\n"},
        {{"line", "--reply", "1:0:soon"},
         "vornlink: --reply 1:0:soon: expected N:M or N:M:DELAY_MS (frames 0..63, a delay up to 3600000 "
         "ms)\n"},
        {{"line", "--every", "100"}, "vornlink: --every needs a --send\n"},
        {{"send", "--frame", "0", "--values", "RD9=1"},
         "vornlink: frame 0 has no array RD9 (its arrays: RD1)\n"},
        {{"send", "--frame", "0", "--values", "RD1=1,2,3"},
         "vornlink: RD1: 3 values for the 2 elements of frame 0\n"},
        {{"send", "--frame", "0", "--check", "ZZ"},
         "vornlink: --check ZZ: the check is two hexadecimal digits, e.g. 7A\n"},
        {{"send", "--frame", "3", "--check", "12"},
         "vornlink: frame 3 has no check place: a check byte does not apply\n"},
        {{"send", "--frame", "9"}, "vornlink: frame 9 is not in use\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--port", port, "--frames", "doc.frm"});
        const VornlinkResult r = vornlinkInProcess(args);
        EXPECT_EQ(r.status, 2) << c.error;
        EXPECT_EQ(r.err, c.error);
        EXPECT_EQ(r.out, "");
    }
    const VornlinkResult noPort = vornlinkInProcess({"send", "--frames", "doc.frm", "--frame", "0"});
    EXPECT_EQ(noPort.status, 2);
    EXPECT_EQ(noPort.err, "vornlink: --port is needed to send (or --dry-run to print only)\n");
    const VornlinkResult offline =
        vornlinkInProcess({"send", "--frames", "doc.frm", "--frame", "0", "--port", port});
    EXPECT_EQ(offline.status, 1);
    // Why it does not open is the system's (or, without serial ports, the build's) to say.
    EXPECT_EQ(offline.err.rfind("vornlink: Offline: /dev/vorn-no-such-line: ", 0), 0u) << offline.err;
}

TEST_F(VornlinkLine, SendPrintsTheBytesAndSaysWhatItDidWithTheCheck) {
    // 'R' '1' 'F' 'A' '0' ETX: 52 + 31 + 46 + 41 + 30 + 03 = 13D, its check 3D
    const VornlinkResult r = vornlinkInProcess(
        {"send", "--frames", "doc.frm", "--frame", "0", "--values", "RD1=31,0xA0", "--dry-run"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "02 52 31 46 41 30 03 33 44\n");
    EXPECT_EQ(r.err, "");
    const VornlinkResult wrong =
        vornlinkInProcess({"send", "--frames", "doc.frm", "--frame", "0", "--check", "12", "--dry-run"});
    EXPECT_EQ(wrong.out, "02 52 30 30 30 30 03 31 32\n");
    EXPECT_EQ(wrong.err, "vornlink: frame 0: check 12 sent instead of the computed 15\n");
    const VornlinkResult mul =
        vornlinkInProcess({"send", "--frames", "doc.frm", "--frame", "2", "--dry-run"});
    EXPECT_EQ(mul.out, "02 4D 03 30 30\n");
    EXPECT_EQ(mul.err,
              "vornlink: frame 2: MUL 1: not computed here; 00 sent (give the check byte to send another)\n");
}

// The lines without their clock time, ms and response time ("->  #0 REQ  ...  BCC ok"), sorted:
// a pseudo-terminal carries an answer at once, faster than the line the request is timed on, so
// their order here is not a line's (the tests against a paced vorn-sim see that).
std::vector<std::string> untimed(const std::string& text) {
    static const std::regex line(R"(^\d\d:\d\d:\d\d\.\d{3}  \d+\.\d ms  (.*?)(  response \d+\.\d ms)?$)");
    std::vector<std::string> out;
    std::istringstream in(text);
    std::smatch m;
    for (std::string l; std::getline(in, l);)
        out.push_back(std::regex_match(l, m, line) ? m[1].str() : "?" + l);
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(VornlinkLine, ASessionPrintsBothDirectionsOnOneTimelineAndSavesTheLine) {
    SKIP_WITHOUT_SERIAL_LINE();
    PtyPeer module;
    ASSERT_TRUE(module.ok());
    // REQ with RD1 = 01 02: 52 + 30 + 31 + 30 + 32 + 03 = 118, its check 18
    const Bytes req{0x02, 'R', '0', '1', '0', '2', 0x03, '1', '8'};
    Bytes first, reply;
    std::thread channel([&] {
        first = module.read(req.size());
        module.write(
            "\x02W0102\x03"
            "1D");  // WEIGHT, SD1 = 01 02
        reply = module.read(req.size());
        ui::console::interrupt();  // Ctrl+C once the reply came
    });
    const VornlinkResult r =
        vornlinkInProcess({"line", "--port", module.path, "--frames", "doc.frm", "--send", "0:RD1=1,2",
                           "--reply", "1:0", "--duration", "20", "-o", "line.csv"});
    channel.join();
    EXPECT_EQ(first, req);
    EXPECT_EQ(reply, req) << "the reply goes with the values given to frame 0";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(untimed(r.out), (std::vector<std::string>{
                                  "->  #0 REQ  02 52 30 31 30 32 03 31 38  BCC ok",
                                  "->  #0 REQ  02 52 30 31 30 32 03 31 38  BCC ok",
                                  "<-  #1 WEIGHT  02 57 30 31 30 32 03 31 44  BCC ok",
                              }));
    const VornlinkResult decoded = vornlinkInProcess({"decode", "line.csv", "--frames", "doc.frm"});
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.out, r.out) << "the line log gives the same timeline";
    const VornlinkResult json = vornlinkInProcess({"decode", "line.csv", "--frames", "doc.frm", "--json"});
    // The JSON lines: the fields of decode --json, then time, direction and responseMs.
    static const std::regex object(
        R"re(^\{"offset":0,"length":9,"msFirst":\d+,"msLast":\d+,"kind":"frame","frame":0,"name":"REQ",)re"
        R"re("hex":"025230313032033138",.*"verdict":"ok"\},"time":"\d\d:\d\d:\d\d\.\d{3}","direction":"out",)re"
        R"re("responseMs":(null|\d+(\.\d+)?)\}$)re");
    std::istringstream lines(json.out);
    int matched = 0;
    for (std::string l; std::getline(lines, l);) matched += std::regex_match(l, object);
    EXPECT_EQ(matched, 1) << json.out;
    const VornlinkResult both =
        vornlinkInProcess({"decode", "line.csv", "--frames", "doc.frm", "--direction", "rx"});
    EXPECT_EQ(both.status, 2);
}

}  // namespace
}  // namespace vorn
