// Control ids of the Port dialog (template "PORT").
#pragma once

namespace vorn::portdlg {

constexpr int portGroup = 103;
constexpr int com1Radio = 1101;
constexpr int com2Radio = 1102;
constexpr int com3Radio = 1104;
constexpr int com4Radio = 1105;
constexpr int okButton = 1;
constexpr int cancelButton = 2;

}  // namespace vorn::portdlg
