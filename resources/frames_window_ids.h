// Control ids of a monitor's Frames window (template "FRAMES"): the capture split into the
// document's frames.
#pragma once

namespace vorn::frameswindow {

constexpr int directionLabel = 728;
constexpr int directionList = 723;
constexpr int filterLabel = 730;
constexpr int filterList = 731;  // all rows, frames, bad checks, unknown and incomplete, one frame
constexpr int itemTable = 724;
constexpr int countsText = 725;
constexpr int segmentsLabel = 729;
constexpr int segmentList = 726;
constexpr int timeLabel = 732;
constexpr int timeEdit = 733;  // ms since Start; Enter or Go selects the first row at or after it
constexpr int goButton = 734;
constexpr int previousBadButton = 735;  // also Shift+F3
constexpr int nextBadButton = 736;      // also F3
constexpr int copyButton = 737;         // also Ctrl+C
constexpr int findText = 738;           // what a search found not
constexpr int saveButton = 727;
constexpr int closeButton = 2;

// The table's columns.
constexpr int timeColumn = 0, msColumn = 1, frameColumn = 2, checkColumn = 3, bytesColumn = 4;

}  // namespace vorn::frameswindow
