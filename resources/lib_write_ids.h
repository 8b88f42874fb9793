// Control ids of the library write dialog (template "DLGWRITELIB").
#pragma once

namespace vorn::libwrite {

constexpr int libraryGroup = 302;
constexpr int pathText = 831;
constexpr int descriptionText = 832;
constexpr int slotList = 833;
constexpr int writeButton = 1;
constexpr int cancelButton = 2;

}  // namespace vorn::libwrite
