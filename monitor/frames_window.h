// The Frames window of the monitors (template "FRAMES", procedure FRAMESPROC): modeless, beside
// its monitor, the capture split into the document's frames as it grows, one row an item, the
// count line, the segments and the check of the selected row, and its own Save as .csv. The
// monitor's capture loop tells it when bytes were stored, so that it decodes them on the loop's
// own pass (no thread of its own), and when a capture begins and ends.
#pragma once

#include "frames/frame_wire.h"
#include "platform/ui/ui.h"

namespace vorn {

// Opens the Frames window beside the monitor with the capture read against the direction; one
// open already keeps its place and gets the focus back where it was.
void openFramesWindow(ui::Window& monitor, frames::Direction direction);
// The capture stored bytes: the window, when open, decodes them now and shows the rows they
// completed, at most every 100 ms (a timer of its own shows what waits).
void followFramesWindow();
// Start: the rows of the capture before go, a new decoding begins with the next bytes.
void restartFramesWindow();
// The capture has ended: what waits becomes an incomplete frame or an unknown run.
void finishFramesWindow();
// The monitor closes, and its Frames window with it (before the capture buffer goes).
void closeFramesWindow();

// The creation parameter is the frames::Direction the capture is read against at first.
bool FRAMESPROC(ui::Window& dlg, const ui::Event& e);

// Whether workImage defines frames of the direction that the decoder can look for.
bool documentHasFrames(frames::Direction direction);

}  // namespace vorn
