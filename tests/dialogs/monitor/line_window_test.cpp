// The Line window on the headless backend, over a pseudo-terminal whose other side the test
// plays as the module's channel: the frame chosen goes out with the elements typed and its check,
// what the module sends comes in as rows of the timeline (a bad check in its colour and its
// word), a rule answers the module's frame but not one with a bad check, refusals name what is
// wrong, both saves write their files, a line that goes away is said, and Close ends the session.
#include "monitor/line_window.h"

#include <gtest/gtest.h>

#include <chrono>

#include "document/document_state.h"
#include "monitor/capture.h"
#include "resources/line_window_ids.h"
#include "support/files.h"
#include "support/line_frames.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/pty_peer.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using namespace linewindow;
using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t STX = 0x02, ETX = 0x03;
// WEIGHT with SD1 = 01 02: its check is 1D; "1E" is a wrong one.
const std::string weight = std::string("\x02W0102\x03") + "1D";
const std::string badWeight = std::string("\x02W0102\x03") + "1E";
// REQ with RD1 = 00 00: 52 + 30 + 30 + 30 + 30 + 03 = 115, its check 15
const Bytes req{STX, 'R', '0', '0', '0', '0', ETX, '1', '5'};

class LineWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        monitorState.reset();
        ASSERT_TRUE(allocateImages());
        applyNewDocument();
        copySavedToWork();
        *workImage = testing_support::lineDocument();
        openLineWindow(owner.window, MonitorLineParams{2, 0, 0, 1});
        w = monitorState.line.window;
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        monitorState.reset();
        ui::headless().reset();
        freeImages();
    }
    // Starts the line on the pseudo-terminal.
    // Starts the line on the pseudo-terminal (a test that calls it skips first without one).
    void start() {
        ASSERT_TRUE(module.ok());
        ASSERT_TRUE(ui::user::setText(*w, portField, module.path));
        ASSERT_TRUE(ui::user::click(*w, startButton));
        ASSERT_TRUE(monitorState.line.worker)
            << (ui::headless().messages.empty() ? "" : ui::headless().messages.back().text);
    }
    // Pumps (the window's refresh timer runs on the real clock) until the test holds, at most 5 s.
    template <class Done>
    bool pumpUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < limit) {
            ui::pumpMessages();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    int rows() const { return ui::rowCount(*w, timelineTable); }
    // The first row of that direction ("\x1a sent", "\x1b received"), or -1.
    int rowOf(const char* direction) const {
        for (int r = 0; r < rows(); ++r)
            if (ui::cellText(*w, timelineTable, r, directionColumn) == direction) return r;
        return -1;
    }
    std::string lastMessage() const {
        return ui::headless().messages.empty() ? "" : ui::headless().messages.back().text;
    }

    testing::Owner owner;
    testing_support::PtyPeer module;
    ui::Window* w = nullptr;
};

TEST_F(LineWindow, OffersTheReceiveFramesFirstWithTheirSegmentsAndCheck) {
    ASSERT_EQ(ui::itemCount(*w, frameList), 5);
    EXPECT_EQ(ui::itemText(*w, frameList, 0), "#0 REQ (receive)");
    EXPECT_EQ(ui::itemText(*w, frameList, 1), "#2 MULFR (receive)");
    EXPECT_EQ(ui::itemText(*w, frameList, 4), "#1 WEIGHT (send)");
    EXPECT_EQ(ui::getText(*w, portField), "COM1");
    EXPECT_EQ(ui::itemText(*w, baudList, ui::selection(*w, baudList)), "38400");
    // REQ: the constant, then the two elements of RD1.
    ASSERT_EQ(ui::rowCount(*w, elementTable), 3);
    EXPECT_EQ(ui::cellText(*w, elementTable, 0, segmentColumn), "SG1 constant");
    EXPECT_EQ(ui::cellText(*w, elementTable, 0, valueColumn), "\"R\"");
    EXPECT_EQ(ui::rowTone(*w, elementTable, 0), ui::RowTone::Quiet);
    EXPECT_EQ(ui::cellText(*w, elementTable, 2, segmentColumn), "SG2 RD1[1]");
    ASSERT_TRUE(ui::user::editCell(*w, elementTable, 1, valueColumn, "31"));
    ASSERT_TRUE(ui::user::editCell(*w, elementTable, 2, valueColumn, "0xA0"));
    EXPECT_EQ(ui::cellText(*w, elementTable, 2, hexColumn), "A0");
    // 'R' '1' 'F' 'A' '0' ETX: 52 + 31 + 46 + 41 + 30 + 03 = 13D, its check 3D
    EXPECT_EQ(ui::getText(*w, bytesText), "Bytes: 02 52 31 46 41 30 03 33 44");
    EXPECT_EQ(ui::getText(*w, checkNote), "Computed: 3D by SUM 1.");
    ASSERT_TRUE(ui::user::setText(*w, checkField, "12"));
    EXPECT_EQ(ui::getText(*w, bytesText), "Bytes: 02 52 31 46 41 30 03 31 32");
    EXPECT_EQ(ui::getText(*w, checkNote), "Sent instead of the computed 3D.");
    ASSERT_TRUE(ui::user::select(*w, frameList, 1));
    EXPECT_EQ(ui::getText(*w, checkNote), "MUL 1 is not computed here: type the check (00 if empty).");
    EXPECT_FALSE(ui::isEnabled(*w, sendButton)) << "nothing goes before Start";
}

TEST_F(LineWindow, RefusalsNameTheElementTheRuleOrThePort) {
    ASSERT_TRUE(ui::user::editCell(*w, elementTable, 1, valueColumn, "300"));
    EXPECT_EQ(lastMessage(),
              "SG2 RD1[0]: \"300\" is out of range: an element is 0 to 255, in decimal or as 0x hex.");
    EXPECT_EQ(ui::cellText(*w, elementTable, 1, valueColumn), "0");
    ASSERT_TRUE(ui::user::click(*w, addRuleButton));
    ASSERT_EQ(ui::rowCount(*w, rulesTable), 1);
    EXPECT_EQ(ui::cellText(*w, rulesTable, 0, whenColumn), "#1 WEIGHT");
    EXPECT_EQ(ui::cellText(*w, rulesTable, 0, replyColumn), "#0 REQ");
    ASSERT_TRUE(ui::user::editCell(*w, rulesTable, 0, whenColumn, "0"));
    EXPECT_EQ(lastMessage(), "frame 0 is no send frame: the PC receives the module's send frames.");
    ASSERT_TRUE(ui::user::editCell(*w, rulesTable, 0, replyColumn, "6"));
    EXPECT_EQ(lastMessage(), "frame 6 (EMPTY) puts no bytes on the line.");
    ASSERT_TRUE(ui::user::editCell(*w, rulesTable, 0, delayColumn, "soon"));
    EXPECT_EQ(lastMessage(), "Delay: 0 to 3600000 ms after the frame's last byte.");
    EXPECT_EQ(ui::cellText(*w, rulesTable, 0, whenColumn), "#1 WEIGHT") << "a refused edit changes nothing";
    SKIP_WITHOUT_SERIAL_LINE();
    ASSERT_TRUE(ui::user::setText(*w, portField, "/dev/vorn-no-such-line"));
    ASSERT_TRUE(ui::user::click(*w, startButton));
    EXPECT_EQ(lastMessage(), "Can't open /dev/vorn-no-such-line: No such file or directory.");
    EXPECT_TRUE(ui::isEnabled(*w, startButton));
}

TEST_F(LineWindow, TheLinksOwnPortIsRefused) {
    SKIP_WITHOUT_SERIAL_LINE();
    ASSERT_TRUE(module.ok());
    commId = comm::openDevice(module.path, 10'000, 32);
    ASSERT_GE(commId, 0);
    ASSERT_TRUE(ui::user::setText(*w, portField, module.path));
    ASSERT_TRUE(ui::user::click(*w, startButton));
    EXPECT_EQ(
        lastMessage(),
        module.path + " is the link's port. The Line window needs the port wired to the channel's line.");
    EXPECT_FALSE(monitorState.line.worker);
    comm::closeComm(commId);
    commId = -1;
}

TEST_F(LineWindow, SendsTheFrameAndShowsWhatTheModuleSendsOnOneTimeline) {
    SKIP_WITHOUT_SERIAL_LINE();
    start();
    ASSERT_TRUE(ui::user::editCell(*w, elementTable, 1, valueColumn, "31"));
    ASSERT_TRUE(ui::user::editCell(*w, elementTable, 2, valueColumn, "0xA0"));
    ASSERT_TRUE(ui::user::click(*w, sendButton));
    EXPECT_EQ(module.read(9), (Bytes{STX, 'R', '1', 'F', 'A', '0', ETX, '3', 'D'}));
    // WEIGHT with SD1 = 01 02 (check 1D), then one with a wrong check.
    ASSERT_TRUE(module.write(weight + badWeight));
    ASSERT_TRUE(pumpUntil([&] { return rows() == 3; }));
    const int sent = rowOf("\x1a sent");
    const int received = rowOf("\x1b received");
    ASSERT_GE(sent, 0);
    ASSERT_GE(received, 0);
    EXPECT_EQ(ui::cellText(*w, timelineTable, sent, frameColumn), "#0 REQ");
    EXPECT_EQ(ui::cellText(*w, timelineTable, sent, bytesColumn), "02 52 31 46 41 30 03 33 44");
    EXPECT_EQ(ui::cellText(*w, timelineTable, sent, checkColumn), "BCC ok");
    EXPECT_EQ(ui::cellText(*w, timelineTable, received, frameColumn), "#1 WEIGHT");
    EXPECT_EQ(ui::cellText(*w, timelineTable, received, checkColumn), "BCC ok");
    EXPECT_EQ(ui::rowTone(*w, timelineTable, received), ui::RowTone::Normal);
    // The second frame the module sent comes after the first.
    const int bad = received + 1 + (received + 1 == sent);
    EXPECT_EQ(ui::cellText(*w, timelineTable, bad, checkColumn), "BCC bad");
    EXPECT_EQ(ui::rowTone(*w, timelineTable, bad), ui::RowTone::Bad);
    EXPECT_EQ(ui::getText(*w, countsText),
              "Sent 1 (bad BCC 0)  Received 2 (bad BCC 1, unknown bytes 0, incomplete 0)");
    ASSERT_TRUE(ui::user::select(*w, timelineTable, bad));
    ASSERT_EQ(ui::itemCount(*w, detailList), 3);
    EXPECT_EQ(ui::itemText(*w, detailList, 1), "SG2 array-convert SD1: 1 2");
    EXPECT_EQ(ui::itemText(*w, detailList, 2),
              "BCC bad: found 1E, expected 1D (SUM 1: 8-bit sum of H[1]~T[0] (frame bytes 1..6) = 1D)");
}

TEST_F(LineWindow, ARuleAnswersTheModulesFrameButNotOneWithABadCheck) {
    SKIP_WITHOUT_SERIAL_LINE();
    start();
    ASSERT_TRUE(ui::user::click(*w, addRuleButton));
    ASSERT_TRUE(module.write(badWeight));
    ASSERT_TRUE(pumpUntil([&] { return rows() == 1; }));
    ASSERT_TRUE(module.write(weight));
    EXPECT_EQ(module.read(9), req);
    ASSERT_TRUE(
        pumpUntil([&] { return ui::cellText(*w, rulesTable, 0, firedColumn) == "1" && rows() == 3; }));
    // Off: nothing more is answered. The session takes the window's commands in order: once the
    // frame sent after the edit has come, the rule is off there too.
    ASSERT_TRUE(ui::user::editCell(*w, rulesTable, 0, onColumn, "off"));
    EXPECT_EQ(ui::rowTone(*w, rulesTable, 0), ui::RowTone::Quiet);
    ASSERT_TRUE(ui::user::click(*w, sendButton));
    EXPECT_EQ(module.read(9), req);
    ASSERT_TRUE(module.write(weight));
    // A reply would be made as the frame is read, and taken with it.
    ASSERT_TRUE(pumpUntil([&] { return rows() >= 5; }));
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(ui::cellText(*w, rulesTable, 0, firedColumn), "1");
}

TEST_F(LineWindow, SavesTheTimelineAndTheLine) {
    SKIP_WITHOUT_SERIAL_LINE();
    testing_support::TempDir dir;
    start();
    ASSERT_TRUE(ui::user::click(*w, sendButton));
    EXPECT_EQ(module.read(9).size(), 9u);
    ASSERT_TRUE(pumpUntil([&] { return rows() == 1; }));
    ui::headless().chooseFile(std::string("timeline.csv"));
    ASSERT_TRUE(ui::user::click(*w, saveTimelineButton));
    ui::headless().chooseFile(std::string("line.csv"));
    ASSERT_TRUE(ui::user::click(*w, saveLineButton));
    const std::string timeline = testing_support::fileText("timeline.csv");
    EXPECT_EQ(timeline.substr(0, timeline.find('\n')),
              "time,ms,direction,offset,length,frame,name,check,response_ms,hex");
    EXPECT_NE(timeline.find(",out,0,9,0,REQ,ok,,025230303030033135\n"), std::string::npos) << timeline;
    const std::string lineLog = testing_support::fileText("line.csv");
    EXPECT_EQ(lineLog.substr(0, lineLog.find('\n')), "unix_us,us,us_last,direction,offset,count,frame,hex");
    EXPECT_NE(lineLog.find(",out,0,9,0,025230303030033135\n"), std::string::npos) << lineLog;
}

TEST_F(LineWindow, ALineThatGoesAwayIsSaidAndCloseEndsTheSession) {
    SKIP_WITHOUT_SERIAL_LINE();
    start();
    module.closePeer();
    ASSERT_TRUE(pumpUntil([&] { return !monitorState.line.worker; }));
    EXPECT_EQ(lastMessage(), "The line went away: " + module.path + ".");
    EXPECT_TRUE(ui::isEnabled(*w, startButton));
    ASSERT_TRUE(ui::user::click(*w, closeButton));
    EXPECT_EQ(monitorState.line.window, nullptr);
}

TEST_F(LineWindow, CloseReleasesThePort) {
    SKIP_WITHOUT_SERIAL_LINE();
    start();
    ASSERT_TRUE(ui::user::close(*w));
    EXPECT_EQ(monitorState.line.window, nullptr);
    const int again = comm::openDevice(module.path, 100, 32);
    EXPECT_GE(again, 0) << "the window's session closed the port";
    comm::closeComm(again);
}

}  // namespace
}  // namespace vorn
