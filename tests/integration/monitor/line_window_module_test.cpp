// The Line window on the headless backend as the outside device on the line of a paced vorn-sim
// channel that runs the frames a Write gave it: the module's immediate response to the frame sent
// follows it on the timeline with a response time; and while the receive monitor runs on the
// link's port the window stays live, repeating its frame, which the receive monitor sees the
// module receive. Each wait has a limit; the fixture ends vorn-sim on every exit.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>

#include "document/document_state.h"
#include "document/frame_file.h"
#include "link/connection.h"
#include "monitor/capture.h"
#include "monitor/line_window.h"
#include "monitor/monitor_params.h"
#include "monitor/receive_monitor.h"
#include "resources/line_window_ids.h"
#include "resources/monitor_dialog_ids.h"
#include "support/channel_module.h"
#include "support/line_frames.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

using namespace linewindow;
using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t STX = 0x02, ETX = 0x03;
// REQ with RD1 = 00 00: 52 + 30 + 30 + 30 + 30 + 03 = 115, its check 15
const Bytes req{STX, 'R', '0', '0', '0', '0', ETX, '1', '5'};

class LineWindowModule : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_SERIAL_LINE();
        ui::headless().reset();
        monitorState.reset();
        ASSERT_TRUE(allocateImages());
        applyNewDocument();
        copySavedToWork();
        *workImage = testing_support::lineDocument();
        setFieldText(workImage->frames[0].immediateResponse, "WEIGHT");
        // 1200 baud, 8 data bits: a frame cut short is given up after 83 quiet ms there, far
        // longer than a busy machine keeps vorn-sim's paced writer from its next character.
        workImage->basic.serialSetting = 0x12;
        ASSERT_TRUE(saveFrameFile("doc.frm", *workImage, 0));
        testing_support::startChannelModule(sim, channel());
        if (HasFatalFailure()) return;
        openLineWindow(owner.window, MonitorLineParams{2, 0, 0, 1});
        w = monitorState.line.window;
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(ui::user::setText(*w, portField, channel()));
        ASSERT_TRUE(ui::user::select(*w, baudList, 2));
        ASSERT_EQ(ui::itemText(*w, baudList, 2), "1200");
        ASSERT_TRUE(ui::user::click(*w, startButton));
        ASSERT_TRUE(monitorState.line.worker);
    }
    void TearDown() override {
        monitorState.reset();
        ui::headless().reset();
        testing::restorePorts();
        freeImages();
    }
    std::string channel() const { return (dir.path() / "ch0").string(); }
    int rows() const { return ui::rowCount(*w, timelineTable); }
    std::string cell(int row, int column) const { return ui::cellText(*w, timelineTable, row, column); }
    // The module's next channel trace line, without its time and response figure.
    std::string traced() {
        const std::optional<std::string> line = sim->lineContaining(" channel 0:232 ");
        static const std::regex timed(
            R"(\d\d:\d\d:\d\d\.\d{6} channel 0:232 (.*?)( response \d+\.\d{3} ms)?)");
        std::smatch m;
        return line && std::regex_match(*line, m, timed) ? m[1].str() : line.value_or("(none)");
    }

    testing_support::TempDir dir;
    std::optional<testing::SimProcess> sim;  // after dir: it ends first, removing its links
    testing::Owner owner;
    ui::Window* w = nullptr;
};

TEST_F(LineWindowModule, TheModulesAnswerFollowsTheFrameSentWithItsResponseTime) {
    ASSERT_TRUE(ui::user::click(*w, sendButton));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (rows() < 2 && std::chrono::steady_clock::now() < limit) ui::pumpMessages();
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(0, directionColumn), "\x1a sent");
    EXPECT_EQ(cell(0, frameColumn), "#0 REQ");
    EXPECT_EQ(cell(0, bytesColumn), "02 52 30 30 30 30 03 31 35");
    EXPECT_EQ(cell(1, directionColumn), "\x1b received");
    EXPECT_EQ(cell(1, frameColumn), "#1 WEIGHT");
    // WEIGHT with SD1 = 01 02: 57 + 30 + 31 + 30 + 32 + 03 = 11D, its check 1D
    EXPECT_EQ(cell(1, bytesColumn), "02 57 30 31 30 32 03 31 44");
    EXPECT_EQ(cell(1, checkColumn), "BCC ok");
    EXPECT_TRUE(std::regex_match(cell(1, responseColumn), std::regex(R"(\d+\.\d ms)")))
        << cell(1, responseColumn);
    EXPECT_EQ(traced(), "rx #0 REQ ok");
    EXPECT_EQ(traced(), "tx #1 WEIGHT ok");
}

TEST_F(LineWindowModule, TheWindowStaysLiveWhileTheReceiveMonitorRunsOnTheLink) {
    testing::mapPorts({sim->path()});
    ASSERT_TRUE(connectCommand(owner.window));
    ASSERT_TRUE(ui::user::setText(*w, everyField, "400"));
    ASSERT_TRUE(ui::user::click(*w, repeatButton));
    // The monitor runs until it has the module's bytes of three frames and the window has shown
    // at least six rows (three sent, three answers) meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int rowsAtStart = -1;
    std::function<void()> watch;
    ui::Window* monitor = nullptr;
    watch = [&] {
        if (rowsAtStart < 0) rowsAtStart = rows();
        const bool timedOut = std::chrono::steady_clock::now() > deadline;
        if ((monitorState.capturedCount >= 3 * req.size() && rows() >= rowsAtStart + 6) || timedOut) {
            EXPECT_FALSE(timedOut) << "captured " << monitorState.capturedCount << ", rows " << rows();
            ui::user::click(*monitor, monitordialog::stopButton);
            return;
        }
        ui::headless().onPump(1, watch);
    };
    Bytes captured;
    ui::headless().onDialog("MONITOR2", [&](ui::Window& d) {
        monitor = &d;
        ui::headless().onPump(1, watch);
        EXPECT_TRUE(ui::user::click(d, monitordialog::startButton));
        captured.assign(monitorState.CaptureBuffer.get(),
                        monitorState.CaptureBuffer.get() + monitorState.capturedCount);
        EXPECT_TRUE(ui::user::click(d, monitordialog::cancelButton));
    });
    MonitorGateParams gate{0, Side::rs232};
    ASSERT_EQ(ui::runModal(&owner.window, "MONITOR2", MONITORPROC, ui::pointerParam(&gate)), 1);
    ASSERT_GE(captured.size(), 3 * req.size());
    EXPECT_EQ(Bytes(captured.begin(), captured.begin() + 9), req)
        << "the module received the frame the window sent";
    EXPECT_GE(rows(), rowsAtStart + 6);
}

}  // namespace
}  // namespace vorn
