// The serial port of the link and the port choice, Connect and Disconnect.
#pragma once

#include <string>

#include "link/link_port.h"
#include "link/link_state.h"
#include "platform/ui/ui.h"

namespace vorn {

// Receive and transmit queue sizes of the link port.
constexpr int linkReceiveQueue = 1024;
constexpr int linkTransmitQueue = 512;

// The link's port for one exchange; the connection opened it and closes it.
LinkPort linkPort();

// Sent to the main window when the link's device went away and its port was closed: the menus
// go back to the offline state.
constexpr int WM_LINK_LOST = 1176;
// True between a successful Connect and a Disconnect (or the loss of the device).
bool linkConnected();
// The main window's status field that shows the link's state.
constexpr int linkStatusField = 0;
// The link's state for the status bar, naming the port and the device it opens:
// "Connected: COM1 (/dev/ttyUSB0)"; while Connect waits for the module "Connecting: COM1
// (/dev/ttyUSB0)"; offline the port that Connect would open, "Offline: COM1 (/dev/ttyS0)", and
// after a port that would not open, why: "Offline: COM1 (/dev/ttyUSB0): Permission denied".
std::string linkStatusText();
// Shows linkStatusText() in the main window's linkStatusField.
void showLinkState(ui::Window& main);
// Why the last Connect could not open its port ("COM1 (/dev/ttyUSB0): Permission denied");
// empty when it opened, or no Connect has tried.
const std::string& portOpenProblem();
// An exchange found no port to talk to: when the link's device has gone away (its port
// reports a hang-up or an I/O failure), closes the port, says so ("Communication Error"),
// tells the main window and returns true; also true, after a message, when no port is open.
// False while the port is there, however silent the module is.
bool reportLostLink(ui::Window& owner);

// Builds the line settings from a device-control text ("COM1:19200,n,8,1"), puts 38,400 baud
// into them when asked, applies them and empties both queues. On failure shows the step's
// message ("DCB Error", "SET COMM STATE Error", "System Error"; "Communication Error").
bool setUpPort(ui::Window& owner, int handle, const std::string& deviceControl, bool at38400);

// Online > Connect and Disconnect; true on success (the caller then sets the menu state).
bool connectCommand(ui::Window& main);
bool disconnectCommand(ui::Window& main);
// The handshakes: true when the module acknowledged; otherwise their message has been shown.
bool connectHandshake(ui::Window& owner);
bool disconnectHandshake(ui::Window& owner);
// Option > Port: the dialog procedure of template "PORT".
bool COMPORT(ui::Window& dlg, const ui::Event& e);
// Closes the link port if one is open (at shutdown); commId is -1 afterwards.
void closeLinkPort();

}  // namespace vorn
