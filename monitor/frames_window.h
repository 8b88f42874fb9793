// The Frames window of the monitors (template "FRAMES", procedure FRAMESPROC): the capture split
// into the document's frames, one row an item, the count line, the segments and the check of
// the selected row, and its own Save as .csv.
#pragma once

#include <vector>

#include "frames/frame_decoder.h"
#include "platform/ui/ui.h"

namespace vorn {

// The creation parameter is the frames::Direction the capture is read against at first.
bool FRAMESPROC(ui::Window& dlg, const ui::Event& e);

// Whether workImage defines frames of the direction that the decoder can look for.
bool documentHasFrames(frames::Direction direction);
// The monitor's capture split into workImage's frames of the direction.
std::vector<frames::Item> decodeMonitorCapture(frames::Direction direction);

}  // namespace vorn
