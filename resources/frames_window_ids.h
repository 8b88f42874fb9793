// Control ids of a monitor's Frames window (template "FRAMES"): the capture split into the
// document's frames.
#pragma once

namespace vorn::frameswindow {

constexpr int directionLabel = 728;
constexpr int directionList = 723;
constexpr int itemTable = 724;
constexpr int countsText = 725;
constexpr int segmentsLabel = 729;
constexpr int segmentList = 726;
constexpr int saveButton = 727;
constexpr int closeButton = 2;

// The table's columns.
constexpr int msColumn = 0, frameColumn = 1, checkColumn = 2, bytesColumn = 3;

}  // namespace vorn::frameswindow
