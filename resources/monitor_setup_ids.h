// Control ids of the receive monitor's set-up dialog (template "MONITORGATE").
#pragma once

namespace vorn::monitorsetup {

constexpr int slotList = 707;
constexpr int channelGroup = 103;
constexpr int rs232Radio = 708;
constexpr int rs422Radio = 709;
constexpr int okButton = 1;
constexpr int cancelButton = 2;

}  // namespace vorn::monitorsetup
