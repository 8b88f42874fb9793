// The serial port of the link and the port choice, the Port dialog, Connect and Disconnect.
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

extern int commId;        // the open port, negative when none
extern int comPortIndex;  // 0..3 = COM1..COM4; also set by opening a frame file

// Online > Connect and Disconnect; true on success (the caller then sets the menu state).
bool connectCommand(ui::Window& main);
bool disconnectCommand(ui::Window& main);
// Option > Port: the dialog procedure of template "PORT".
bool COMPORT(ui::Window& dlg, const ui::Event& e);
// Forgets the port state (tests).
void resetConnection();

}  // namespace vorn
