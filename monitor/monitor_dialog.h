// What the two monitor procedures share on the dialog "MONITOR2": the state it opens in, the
// start and end of a capture, live display, View painting, paging, the renderings and Save.
#pragma once

#include "frames/frame_wire.h"
#include "platform/ui/ui.h"

namespace vorn {

// The controls as the dialog opens: the ASCII ruler, both counts 0, Monitor mode and ASCII
// rendering, Stop, Previous, Next, Save and Frames disabled. Start only when capturing can take
// place. The Frames window reads the capture against the document's frames of the direction.
// The dialog's Destroy closes its Frames window (closeFramesWindow) before the buffer goes.
void initMonitorDialog(ui::Window& dlg, bool canCapture, frames::Direction framesOf);
// Start, steps 1 to 3: back to Monitor mode (with "Monitoring Mode." and the given caption when
// in View mode), a new capture with the wall clock of Start noted, every control but Stop
// disabled. False when no capture can begin (one runs already).
bool beginCapture(ui::Window& dlg, const char* modeCaption);
// The capture loop stored bytes: Frames is enabled with the first of them, and the Frames
// window, when open, decodes them now, on the loop's pass.
void captureStored(ui::Window& dlg);
// Stop came: the idle controls again; the loop ends at its next test of stopRequested.
void endCapture(ui::Window& dlg);
// The capture loop has returned: the idle controls again. True when Cancel (or the close box)
// came during the capture, so that the dialog now ends as Cancel ends it.
bool captureLoopReturned(ui::Window& dlg);
// The start of the capture loop: the first page, the pane empty, "0" and "1" in the figures.
void startFirstPage(ui::Window& dlg);
// Live display of the byte at displayedCount; false once displayedCount has reached the end of
// the buffer.
bool displayNextByte(ui::Window& dlg);
// A command of the monitor dialog: Start and Cancel go to the monitor's own steps, the others
// (Stop, Hex, ASCII, Monitor, View, Previous, Next, Save, Frames) are handled alike for both
// monitors. Frames opens the modeless Frames window beside the monitor, also during a capture.
// Cancel or the close box during a capture stops the loop first, and the dialog ends as Cancel
// ends it once the loop has returned, never under its feet.
bool monitorDialogCommand(ui::Window& dlg, const ui::Event& e, void (*start)(ui::Window&),
                          void (*cancel)(ui::Window&));

}  // namespace vorn
