// Control ids of the library open dialog's layout (template "OPENSAVEDLG"): the platform's
// file-open controls and the description box that the library dialog adds.
#pragma once

namespace vorn::openlibrary {

constexpr int fileNameLabel = 1090;
constexpr int fileNameEdit = 1152;
constexpr int fileList = 1120;
constexpr int directoryText = 1088;
constexpr int directoryList = 1121;
constexpr int fileTypeLabel = 1089;
constexpr int fileTypeList = 1136;
constexpr int driveLabel = 1091;
constexpr int driveList = 1137;
constexpr int descriptionBox = 1092;
constexpr int okButton = 1;
constexpr int cancelButton = 2;

}  // namespace vorn::openlibrary
