// Control ids of the Port dialog (template "PORT").
#pragma once

namespace vorn::portdialog {

constexpr int portGroup = 103;
constexpr int com1Radio = 1101;
constexpr int com2Radio = 1102;
constexpr int com3Radio = 1104;
constexpr int com4Radio = 1105;
// Beside each port, the device it opens: chosen from the system's serial ports, or typed.
constexpr int com1Device = 1111;
constexpr int com2Device = 1112;
constexpr int com3Device = 1113;
constexpr int com4Device = 1114;
constexpr int deviceLabel = 1115;
constexpr int okButton = 1;
constexpr int cancelButton = 2;

}  // namespace vorn::portdialog
