// The user's assignments of devices to COM1..COM4 (index 0..3), kept in vorn/ports.ini under the
// user's configuration folder. The ports (platform/comm) take them from here: this layer gives
// them its assignments as the program starts, so that COMn leads where the user chose.
#pragma once

#include <string>

namespace vorn {

// The device assigned to COM(index+1); empty when there is none or the settings cannot be read.
std::string assignedDevice(int index);
// An empty device removes the assignment. False when the settings could not be written.
bool assignDevice(int index, const std::string& device);
// Why the settings cannot be read ("the port settings PATH cannot be read: it is a folder"): a
// file of them that is no regular file, is larger than 64 KiB or fails to read. Empty when they
// can, or when there is no such file.
std::string settingsProblem();
// Keeps the settings in this folder instead (tests, the scenario runner; an empty text restores
// the usual place).
void setSettingsFolder(const std::string& folder);

}  // namespace vorn
