// Both monitors over a real pseudo-terminal with vorn-sim as the module: the receive monitor's
// polls and their sequence numbers as the module saw them, and the send monitor reading a
// paced counter stream on a port it opened itself, without a gap, in batches that it types a
// byte a pass.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "link/connection.h"
#include "monitor/capture.h"
#include "monitor/monitor_params.h"
#include "monitor/receive_monitor.h"
#include "monitor/send_monitor.h"
#include "monitor/typed_rendering.h"
#include "resources/monitor_dialog_ids.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/sim_process.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace monitordialog;

class MonitorPty : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_SERIAL_LINE();
        ui::headless().reset();
        monitorState.reset();
    }
    void TearDown() override {
        ui::headless().reset();
        testing::restorePorts();
        peer.reset();
        monitorState.reset();
    }

    // Runs MONITOR2 with the procedure: Start, then Stop once enough has been captured (or
    // after 20 s of real time, which fails the test), then Cancel.
    void capture(ui::Procedure procedure, std::intptr_t param, std::uint32_t enough) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::function<void()> watch;
        ui::Window* monitor = nullptr;
        watch = [&] {
            const bool timedOut = std::chrono::steady_clock::now() > deadline;
            if (monitorState.capturedCount >= enough || timedOut) {
                EXPECT_FALSE(timedOut) << "captured " << monitorState.capturedCount;
                ui::user::click(*monitor, stopButton);
                return;
            }
            ui::headless().onPump(1, watch);
        };
        ui::headless().onDialog("MONITOR2", [&](ui::Window& d) {
            monitor = &d;
            ui::headless().onPump(1, watch);
            EXPECT_TRUE(ui::user::click(d, startButton));
            captured.assign(monitorState.CaptureBuffer.get(),
                            monitorState.CaptureBuffer.get() + monitorState.capturedCount);
            EXPECT_TRUE(ui::user::click(d, cancelButton));
        });
        EXPECT_EQ(ui::runModal(&owner.window, "MONITOR2", procedure, param), 1);
    }

    testing::Owner owner;
    std::unique_ptr<testing::SimProcess> peer;
    Bytes captured;
};

TEST_F(MonitorPty, ReceiveMonitorPollsTheChannelOverTheLine) {
    peer = std::make_unique<testing::SimProcess>(std::vector<std::string>{"--rx-counter", "3:422:150"});
    testing::mapPorts({peer->path()});
    ASSERT_TRUE(connectCommand(owner.window));
    MonitorGateParams gate{3, Side::rs422};
    capture(MONITORPROC, ui::pointerParam(&gate), 150);
    Bytes expected(150);
    for (std::size_t k = 0; k < expected.size(); ++k) expected[k] = static_cast<std::uint8_t>(k);
    EXPECT_EQ(captured, expected);
    EXPECT_EQ(ui::headless().messages.size(), 1u);  // "Connection is completed." only
    EXPECT_GE(commId, 0);                           // the link stays connected

    // The connect request, then polls of slot 03, area 66: 60, 60 and 30 bytes came with the
    // more flags 11, 11 and 00, so the fourth poll starts again at sequence 00.
    const auto requests = peer->requests(5);
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0], framedRequest("yCFF"));
    const char* polls[] = {"z40366003C", "z40366013C", "z40366023C", "z40366003C"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(requests[k + 1], framedRequest(polls[k])) << k;
}

TEST_F(MonitorPty, SendMonitorReadsThePacedLineWithoutAGap) {
    peer = std::make_unique<testing::SimProcess>(
        std::vector<std::string>{"--stream", "counter", "--pace", "--baud", "38400"}, false);
    testing::mapPorts({peer->path()});
    MonitorLineParams line{2, 0, 0, 1};  // 38400, 1 stop bit, no parity, 8 data bits
    capture(MONITORPROC2, ui::pointerParam(&line), 2000);
    ASSERT_GE(captured.size(), 2000u);
    for (std::size_t k = 1; k < captured.size(); ++k)
        ASSERT_EQ(captured[k], static_cast<std::uint8_t>(captured[k - 1] + 1)) << "gap at " << k;
    EXPECT_TRUE(ui::headless().messages.empty());
    // Its own port was closed at Cancel: COM1 can be opened again.
    EXPECT_EQ(commId, -1);
    const int again = comm::openComm("COM1", linkReceiveQueue, linkTransmitQueue);
    EXPECT_GE(again, 0);
    comm::closeComm(again);
}

TEST_F(MonitorPty, SendMonitorTypesEachBatchAByteAPassAndStopsAfterThePassInProgress) {
    peer = std::make_unique<testing::SimProcess>(
        std::vector<std::string>{"--stream", "counter", "--pace", "--baud", "38400"}, false);
    testing::mapPorts({peer->path()});
    MonitorLineParams line{2, 0, 0, 1};
    constexpr std::uint32_t enough = 1000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The counts at the start of each pass (its pump), and at the pump that pressed Stop.
    std::uint32_t captured = 0, displayed = 0, stopCaptured = 0, stopDisplayed = 0;
    bool stopped = false;
    std::function<void()> watch;
    ui::Window* monitor = nullptr;
    watch = [&] {
        const MonitorState& m = monitorState;
        // One byte typed a pass; the port read only by a pass that began with all typed.
        EXPECT_LE(m.displayedCount, displayed + 1);
        if (m.capturedCount > captured) {
            EXPECT_EQ(displayed, captured) << "read with bytes still to type";
        }
        captured = m.capturedCount;
        displayed = m.displayedCount;
        const bool timedOut = std::chrono::steady_clock::now() > deadline;
        // Stop while bytes of a batch still wait to be typed.
        if ((displayed >= enough && displayed + 1 < captured) || timedOut) {
            EXPECT_FALSE(timedOut) << "displayed " << displayed;
            stopCaptured = captured;
            stopDisplayed = displayed;
            stopped = ui::user::click(*monitor, stopButton);
            return;
        }
        ui::headless().onPump(1, watch);
    };
    ui::headless().onDialog("MONITOR2", [&](ui::Window& d) {
        monitor = &d;
        EXPECT_TRUE(ui::user::click(d, hexRadio));
        ui::headless().onPump(1, watch);
        EXPECT_TRUE(ui::user::click(d, startButton));
        ASSERT_TRUE(stopped);
        const MonitorState& m = monitorState;
        // The pass in progress typed one more byte and read nothing.
        EXPECT_EQ(m.displayedCount, stopDisplayed + 1);
        EXPECT_EQ(m.capturedCount, stopCaptured);
        for (std::uint32_t k = 1; k < m.capturedCount; ++k)
            ASSERT_EQ(m.CaptureBuffer[k], static_cast<std::uint8_t>(m.CaptureBuffer[k - 1] + 1))
                << "gap at " << k;
        // The page in progress: its rows of 20, each break after the 20th, and its number.
        const std::uint32_t pageStart = (m.displayedCount - 1) / bytesPerPage * bytesPerPage;
        std::string page;
        for (std::uint32_t k = pageStart; k < m.displayedCount; ++k)
            page += typedForm(m.CaptureBuffer[k], false) + ((k - pageStart) % 20 == 19 ? "\n" : "");
        EXPECT_EQ(ui::getText(d, pane), page);
        EXPECT_EQ(ui::getText(d, pageText), std::to_string(pageStart / bytesPerPage + 1));
        EXPECT_EQ(ui::getText(d, percentText), "0");
        EXPECT_TRUE(ui::user::click(d, cancelButton));
    });
    EXPECT_EQ(ui::runModal(&owner.window, "MONITOR2", MONITORPROC2, ui::pointerParam(&line)), 1);
    EXPECT_TRUE(ui::headless().messages.empty());
}

}  // namespace
}  // namespace vorn
