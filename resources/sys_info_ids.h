// Control ids of the flash information dialog (template "DLGSYSINFO").
#pragma once

namespace vorn::sysinfo {

constexpr int slotList = 833;
constexpr int libraryRadio = 834;
constexpr int osRadio = 835;
constexpr int descriptionText = 832;
constexpr int readButton = 1;
constexpr int cancelButton = 2;

}  // namespace vorn::sysinfo
