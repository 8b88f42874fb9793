// Control ids of the progress dialog (template "WORKINGSTATE").
#pragma once

namespace vorn::workingstate {

constexpr int stateText = 800;
constexpr int rateText = 802;
constexpr int cancelButton = 803;

}  // namespace vorn::workingstate
