// Control ids of the progress dialog (template "WORKINGSTATE").
#pragma once

namespace vorn::progressdialog {

constexpr int stateText = 800;
constexpr int rateText = 802;
constexpr int cancelButton = 803;
constexpr int rateBar = 804;  // the percentage as a bar, beside its text

}  // namespace vorn::progressdialog
