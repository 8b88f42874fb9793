// The names that Windows keeps for its devices: CON, PRN, AUX, NUL, COM1..COM9 and LPT1..LPT9,
// in any case and with any extension ("com1.frm", "Nul.txt.frm"). There a file of such a name
// cannot be made, and opening one opens the device: "COM1.frm" is the first serial port.
// Frame files of such names are refused on every system, so that a frame file made anywhere
// opens on Windows too, and every system behaves alike.
#pragma once

#include <string>

namespace vorn {

// True when the last part of the path is such a name.
bool isReservedDeviceName(const std::string& path);

}  // namespace vorn
