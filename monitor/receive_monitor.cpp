// Monitor > Receive Frame, second step: MONITORPROC, the receive-frame monitor on "MONITOR2".
// It polls the module over the connected link for the bytes a channel has received, stores
// them in the capture buffer and types them into the pane.
#include "monitor/receive_monitor.h"

#include "link/connection.h"
#include "link/link_reports.h"
#include "link/monitor_poll.h"
#include "monitor/capture.h"
#include "monitor/frames_window.h"
#include "monitor/monitor_dialog.h"
#include "monitor/monitor_params.h"
#include "resources/monitor_dialog_ids.h"

namespace vorn {

using namespace monitordialog;

namespace {

constexpr const char* receiveCaption = "Monitoring Received Data";

const MonitorGateParams& gateOf(const ui::Window& dlg) {
    return *ui::paramPointer<const MonitorGateParams>(dlg.param);
}

void openReceiveMonitor(ui::Window& dlg) {
    const bool haveBuffer = allocateCaptureBuffer();
    if (!haveBuffer)
        ui::messageBox(&dlg, "Insufficient Memory.", receiveCaption, ui::Icon::Exclamation, ui::Buttons::Ok);
    ui::setCaption(dlg, receiveCaption);
    initMonitorDialog(dlg, haveBuffer, frames::Direction::receive);
}

// Types everything captured and not yet shown; false once the end of the buffer is displayed.
bool displayCaptured(ui::Window& dlg) {
    while (monitorState.displayedCount < monitorState.capturedCount)
        if (!displayNextByte(dlg)) return false;
    return true;
}

// One poll and its answer; false when the capture stops.
bool pollOnce(ui::Window& dlg, const LinkPort& port, const MonitorGateParams& gate, int& sequence) {
    port.flush(comm::Queue::Receive);
    port.flush(comm::Queue::Transmit);
    port.sendRequest(monitorPollBody(gate.slot, gate.side, sequence));
    sequence = (sequence + 1) % 100;
    ResponseBuffer answer(ResponseBuffer::blockCapacity);
    if (!port.awaitResponse(answer, responseTimeLimitMs, WhileWaiting::clearErrors)) {
        reportTimeOut(dlg);
        return false;
    }
    const PollOutcome outcome = judgeMonitorAnswer(answer);
    if (outcome.kind == PollOutcome::Stop) {
        inform(dlg, outcome.message, outcome.caption);
        return false;
    }
    if (outcome.kind == PollOutcome::PollAgain) return true;
    storeCaptured(outcome.data.data(), outcome.count, ui::currentTimeMs());
    captureStored(dlg);
    if (!displayCaptured(dlg)) return false;
    if (outcome.lastOfModule) sequence = 0;
    return true;
}

void receiveCaptureLoop(ui::Window& dlg, const LinkPort& port, const MonitorGateParams& gate) {
    port.takeErrors();
    port.takeErrors();
    startFirstPage(dlg);
    int sequence = 0;
    // Messages are dispatched once a poll, which is how Stop gets through; none while an
    // answer is awaited.
    while (!monitorState.stopRequested) {
        ui::pumpMessages();
        if (!pollOnce(dlg, port, gate, sequence)) monitorState.stopRequested = true;
    }
}

void cancelReceiveMonitor(ui::Window& dlg) {
    const LinkPort port = linkPort();
    comm::enableCommNotification(port.handle(), nullptr);
    port.setDtr(false);
    ui::endDialog(dlg, 1);
}

void startReceiveMonitor(ui::Window& dlg) {
    if (!beginCapture(dlg, "Receive Frames")) return;
    const LinkPort port = linkPort();
    monitorState.stopRequested = false;
    port.setDtr(true);
    receiveCaptureLoop(dlg, port, gateOf(dlg));
    if (captureLoopReturned(dlg)) cancelReceiveMonitor(dlg);
}

}  // namespace

// The receive-frame monitor's procedure ("MONITOR2" run for what the module received): it
// polls the module over the link for the bytes a channel has received.
bool MONITORPROC(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        openReceiveMonitor(dlg);
        return true;
    case ui::EventType::Command:
        return monitorDialogCommand(dlg, e, startReceiveMonitor, cancelReceiveMonitor);
    case ui::EventType::Destroy:
        closeFramesWindow();
        freeCaptureBuffer();
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
