// Serial ports: COM1..COM4 mapped to devices, or to the in-process simulated module ("sim").
#pragma once

#include <string>

namespace comm {

// Overrides the device of COM1..COM4 (index 0..3): a device path or "sim"; an empty text
// restores the default (VORN_COMn, else /dev/ttyS0..3; on Windows the name itself).
void setPortDevice(int index, std::string device);
// The device that COM(index+1) opens.
std::string portDevice(int index);

}  // namespace comm
