// Control ids of the send monitor's set-up dialog (template "MTR2PARA").
#pragma once

namespace vorn::linesetup {

constexpr int baudLabel = 604;
constexpr int baudList = 152;
constexpr int dataBitLabel = 605;
constexpr int dataBitList = 153;
constexpr int parityLabel = 606;
constexpr int parityList = 154;
constexpr int stopBitLabel = 613;
constexpr int stopBitList = 155;
constexpr int okButton = 1;
constexpr int cancelButton = 2;

}  // namespace vorn::linesetup
