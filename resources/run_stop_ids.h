// Control ids of the Run/Stop dialog (template "COMMOCHANGE").
#pragma once

namespace vorn::runstop {

constexpr int slotList = 340;
constexpr int rs232Radio = 341;
constexpr int rs422Radio = 342;
constexpr int typeGroup = 103;
constexpr int runButton = 343;
constexpr int stopButton = 344;
constexpr int closeButton = 345;

}  // namespace vorn::runstop
