#include "link/connection.h"

#include <string>

#include "link/link_reports.h"
#include "platform/comm/comm.h"

namespace vorn {

namespace {

// Short names for the fields of linkState; writing through them changes the shared state.
bool& connected = linkState.connected;
bool& connecting = linkState.connecting;
std::string& openProblem = linkState.openProblem;

// Indexes count from 0, so 0 is COM1.
std::string portName(int index) { return "COM" + std::to_string(index + 1); }
std::string portAndDevice(int index) { return portName(index) + " (" + comm::portDevice(index) + ")"; }

// A process killed while it held the port may have left a request whose answer is still on
// its way, up to the module's time limit after it went out: what arrives is dropped until the
// line has been quiet that long (at most the flash's longer limit), so that this Connect, and
// every exchange after it, takes only answers of its own.
void dropAnswerLeftInFlight(int handle) {
    if (!comm::lockLeftByEndedProcess(handle)) return;
    LinkPort::borrow(handle).dropUntilQuiet(responseTimeLimitMs, flashResponseTimeLimitMs);
}

void communicationError(ui::Window& owner, std::string_view text, std::string_view detail = {}) {
    ui::messageBox(&owner, text, "Communication Error", ui::Icon::Exclamation, ui::Buttons::Ok, detail);
}

}  // namespace

// The status bar follows the link at once, before the message that reports the change.
void showLinkState(ui::Window& main) { ui::setStatusText(main, linkStatusField, linkStatusText()); }

LinkPort linkPort() { return LinkPort::borrow(commId); }

bool linkConnected() { return connected; }

// The first state that applies wins, so a stored openProblem shows only while the link is neither
// connected nor connecting.
std::string linkStatusText() {
    if (connected) return "Connected: " + portAndDevice(comPortIndex);
    if (connecting) return "Connecting: " + portAndDevice(comPortIndex);
    if (!openProblem.empty()) return "Offline: " + openProblem;
    return "Offline: " + portAndDevice(comPortIndex);
}

const std::string& portOpenProblem() { return openProblem; }

// True means that the link cannot be used and the user has been told; false means that the port is
// open and its device still there.
bool reportLostLink(ui::Window& owner) {
    if (commId >= 0 && !comm::deviceGone(commId)) return false;
    if (commId < 0) {
        communicationError(owner,
                           "The link is not connected: connect to the module first (Online > Connect).");
        return true;
    }
    // Fetched first: closeLinkPort sets commId to -1, and the name is looked up by that handle.
    const std::string device = comm::openedDevice(commId);
    closeLinkPort();
    communicationError(owner, "The serial port " + device +
                                  " reports that its device has gone away. The port is closed; connect again "
                                  "when the module is back.");
    if (ui::Window* main = ui::mainWindow())
        ui::sendEvent(*main, ui::Event{ui::EventType::User, 0, ui::Notify::None, 0, WM_LINK_LOST});
    return true;
}

bool setUpPort(ui::Window& owner, int handle, const std::string& deviceControl, bool at38400) {
    comm::Dcb dcb;
    if (comm::buildCommDcb(deviceControl, dcb) < 0) {
        communicationError(owner, "DCB Error");
        return false;
    }
    if (at38400) dcb.baudRate = comm::baud38400Index;
    if (comm::setCommState(handle, dcb) < 0) {
        communicationError(owner, "SET COMM STATE Error");
        return false;
    }
    // Both queues are flushed before either result is tested, so a failure of the first does not
    // skip the second.
    const bool transmitFlushed = comm::flushComm(handle, comm::Queue::Transmit) == 0;
    const bool receiveFlushed = comm::flushComm(handle, comm::Queue::Receive) == 0;
    if (!transmitFlushed || !receiveFlushed) {
        communicationError(owner, "System Error");
        return false;
    }
    return true;
}

bool connectCommand(ui::Window& main) {
    // A port opened already (by the send monitor) is used as it is.
    openProblem.clear();
    const bool opened = commId < 0;
    if (opened) {
        const std::string name = portName(comPortIndex);
        commId = comm::openComm(name, linkReceiveQueue, linkTransmitQueue);
        if (commId < 0) {
            openProblem = portAndDevice(comPortIndex) + ": " + comm::lastOpenError();
            showLinkState(main);
            // The whole reason under the box's own text: the status bar may be too short for it.
            communicationError(main, "Can't open port", openProblem);
            return false;
        }
        // The text names 19200 baud; the line runs at 38,400, put into the settings directly.
        if (!setUpPort(main, commId, name + ":19200,n,8,1", true)) {
            closeLinkPort();
            return false;
        }
    }
    // The status bar says what the program waits for, until the module has answered.
    connecting = true;
    showLinkState(main);
    if (opened) dropAnswerLeftInFlight(commId);
    if (!connectHandshake(main)) {
        closeLinkPort();
        return false;
    }
    connected = true;
    showLinkState(main);
    ui::messageBox(&main, "Connection is completed.", "Connect", ui::Icon::Information, ui::Buttons::Ok);
    return true;
}

bool disconnectCommand(ui::Window& main) {
    if (!disconnectHandshake(main)) return false;
    // Runs left to right and stops at the first step that fails; commId and connected then keep
    // their values.
    if (!comm::enableCommNotification(commId, nullptr) ||
        comm::escapeCommFunction(commId, comm::Escape::ClrDtr) != 0 || comm::closeComm(commId) != 0) {
        ui::messageBox(&main, "Disconnection is not completed.", "Disconnct", ui::Icon::Exclamation,
                       ui::Buttons::Ok);
        return false;
    }
    commId = -1;
    connected = false;
    showLinkState(main);
    ui::messageBox(&main, "Disconnection is completed.", "Disconnect", ui::Icon::Information,
                   ui::Buttons::Ok);
    return true;
}

bool connectHandshake(ui::Window& owner) {
    const LinkPort port = linkPort();
    port.sendRequest("yCFF");
    ResponseBuffer buffer(ResponseBuffer::shortCapacity);
    const bool answered = port.awaitResponse(buffer);
    // What comes next (a message, or the state the command leaves) is no longer connecting.
    if (connecting) {
        connecting = false;
        showLinkState(owner);
    }
    if (!answered) {
        reportTimeOut(owner);
        return false;
    }
    return finishShortExchange(owner, buffer, 'y');
}

bool disconnectHandshake(ui::Window& owner) {
    const LinkPort port = linkPort();
    // Old errors and received bytes are cleared before the request, so that leftovers of earlier
    // traffic are not taken for its answer.
    port.takeErrors();
    port.flush(comm::Queue::Receive);
    port.sendRequest("yDFF");
    ResponseBuffer buffer(ResponseBuffer::shortCapacity);
    if (!port.awaitResponse(buffer, responseTimeLimitMs, WhileWaiting::clearErrors)) {
        reportTimeOut(owner);
        return false;
    }
    return finishShortExchange(owner, buffer, 'y');
}

// May be called with no port open; it then just resets the state. The status bar is not redrawn
// here, and openProblem is kept.
void closeLinkPort() {
    if (commId >= 0) comm::closeComm(commId);
    commId = -1;
    connected = false;
}

}  // namespace vorn
