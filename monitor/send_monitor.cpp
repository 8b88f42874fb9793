// Monitor > Send Frame, second step: MONITORPROC2, the send-frame monitor on "MONITOR2". It
// reads what the module sends on a channel straight from a PC serial port: the link's port when
// connected, otherwise one it opens itself with the settings of MonitorLineParams.
#include "monitor/send_monitor.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "link/connection.h"
#include "monitor/capture.h"
#include "monitor/frames_window.h"
#include "monitor/monitor_dialog.h"
#include "monitor/monitor_params.h"
#include "resources/monitor_dialog_ids.h"

namespace vorn {

using namespace monitordialog;

namespace {

constexpr const char* sendCaption = "Send Frames";
constexpr int sendReceiveQueue = 10'000;
constexpr int sendTransmitQueue = 32;
constexpr int readBufferSize = 10'000;
// The line is read in batches, one this long after the one before: once the loop has typed all
// it has read, it sleeps until the next batch is due and reads what has come meanwhile (about 58
// bytes at 38,400 baud), which the next passes type a byte a pass without going to the port.
// Waiting for the next byte instead woke the program for every byte of a busy line. So the
// display stays within one screen refresh (16.7 ms) of the line, and the port is read long
// before its queue of 10,000 bytes (2.6 s of the line) could fill.
constexpr std::uint32_t batchWaitMs = 15;

constexpr int baudRates[] = {9600, 19200, 38400};
constexpr char parityLetters[] = {'n', 'e', 'o'};
constexpr int dataBits[] = {7, 8};
constexpr int stopBits[] = {1, 2};

// The port the monitor reads; it closes it at Cancel only when it opened it itself.
LinkPort& sendPort = monitorState.sendPort;

template <typename T, std::size_t N>
T entry(const T (&table)[N], std::uint8_t index) {
    return table[index < N ? index : N - 1];
}

const MonitorLineParams& lineOf(const ui::Window& dlg) {
    return *ui::paramPointer<const MonitorLineParams>(dlg.param);
}

void communicationError(ui::Window& dlg, const char* text) {
    ui::messageBox(&dlg, text, "Communication Error", ui::Icon::Exclamation, ui::Buttons::Ok);
}

}  // namespace

std::string sendMonitorDeviceControl(int portIndex, const MonitorLineParams& line) {
    const int baud = entry(baudRates, line.baudIndex);
    // The text carries 4800 for 38,400 baud; the rate itself goes into the settings directly.
    char text[48];
    std::snprintf(text, sizeof text, "COM%d:%d,%c,%d,%d", portIndex + 1, baud == 38400 ? 4800 : baud,
                  entry(parityLetters, line.parityIndex), entry(dataBits, line.dataBitsIndex),
                  entry(stopBits, line.stopBitsIndex));
    return text;
}

namespace {

// The link's port while connected (left open at Cancel), else a port of the monitor's own.
bool openSendPort(ui::Window& dlg, const MonitorLineParams& line) {
    if (commId >= 0) {
        sendPort = linkPort();
        return true;
    }
    const std::string name = "COM" + std::to_string(comPortIndex + 1);
    sendPort = LinkPort::open(name, sendReceiveQueue, sendTransmitQueue);
    if (!sendPort.isOpen()) {
        sendPort = LinkPort{};
        communicationError(dlg, "Can't open port.");
        return false;
    }
    const bool at38400 = entry(baudRates, line.baudIndex) == 38400;
    if (setUpPort(dlg, sendPort.handle(), sendMonitorDeviceControl(comPortIndex, line), at38400)) return true;
    sendPort.close();
    return false;
}

void openSendMonitor(ui::Window& dlg) {
    const bool haveBuffer = allocateCaptureBuffer();
    if (!haveBuffer)
        ui::messageBox(&dlg, "Insufficient Memory.", sendCaption, ui::Icon::Exclamation, ui::Buttons::Ok);
    const bool havePort = haveBuffer && openSendPort(dlg, lineOf(dlg));
    initMonitorDialog(dlg, haveBuffer && havePort, frames::Direction::send);
}

// What has arrived since the last batch, stored; when nothing has, an overflow of the receive
// queue is cleared so that reading goes on.
void readBatch(ui::Window& dlg, std::uint8_t* readBuffer) {
    const int n = comm::readComm(sendPort.handle(), readBuffer, readBufferSize);
    if (n > 0) {
        storeCaptured(readBuffer, static_cast<std::size_t>(n), ui::currentTimeMs());
        captureStored(dlg);
        return;
    }
    if (sendPort.takeErrors() != comm::errorReceiveOverflow) return;
    sendPort.flush(comm::Queue::Receive);
    sendPort.takeErrors();
}

// One pass: the queue dispatched, the next batch read once the last one has been typed, one
// byte displayed. A pass that leaves nothing to type shows what it typed and sleeps until the
// next batch; a pass that leaves bytes to type never waits.
void sendPass(ui::Window& dlg, std::uint8_t* readBuffer) {
    MonitorState& m = monitorState;
    ui::pumpMessages();
    if (m.capturedCount >= captureSize)
        sendPort.setDtr(false);
    else if (m.displayedCount == m.capturedCount)
        readBatch(dlg, readBuffer);
    if (m.displayedCount < m.capturedCount && !displayNextByte(dlg)) m.stopRequested = true;
    if (m.displayedCount < m.capturedCount || m.stopRequested) return;
    ui::refreshWhileBusy();
    comm::waitBatch(sendPort.handle(), batchWaitMs);
}

void sendCaptureLoop(ui::Window& dlg) {
    startFirstPage(dlg);
    sendPort.flush(comm::Queue::Receive);
    const std::unique_ptr<std::uint8_t[]> readBuffer(new (std::nothrow) std::uint8_t[readBufferSize]());
    if (!readBuffer) return;
    while (!monitorState.stopRequested) sendPass(dlg, readBuffer.get());
}

void cancelSendMonitor(ui::Window& dlg) {
    comm::enableCommNotification(sendPort.handle(), nullptr);
    sendPort.setDtr(false);
    sendPort.close();
    ui::endDialog(dlg, 1);
}

void startSendMonitor(ui::Window& dlg) {
    if (!sendPort.isOpen() || !beginCapture(dlg, sendCaption)) return;
    sendPort.flush(comm::Queue::Receive);
    monitorState.stopRequested = false;
    sendPort.setDtr(true);
    sendCaptureLoop(dlg);
    if (captureLoopReturned(dlg)) cancelSendMonitor(dlg);
}

}  // namespace

// The send-frame monitor's procedure ("MONITOR2" run for what the module sends): it reads the
// module's transmit line from a serial port of its own or the link's.
bool MONITORPROC2(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        openSendMonitor(dlg);
        return true;
    case ui::EventType::Command:
        return monitorDialogCommand(dlg, e, startSendMonitor, cancelSendMonitor);
    case ui::EventType::Destroy:
        // A dialog that goes without Cancel still closes the port it opened.
        sendPort.close();
        closeFramesWindow();
        freeCaptureBuffer();
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
