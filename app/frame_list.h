// The frame list (64 rows, "%d %s") and the frame-information panel of the main window.
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

// Empties the list, inserts the 64 rows and resets the information lines.
void rebuildFrameList(ui::Window& main);
// Fills the information lines from frame k of workImage.
void showFrameInfo(ui::Window& main, int k);
// Notifications of the frame list (selection change, double click).
void onFrameListCommand(ui::Window& main, ui::Notify code);
// Enter (command 122): the segment editor on the selected row, when the list has the focus.
void openSelectedFrame(ui::Window& main);
// Delete (command 120): clears the selected frame, when the list has the focus.
void deleteSelectedFrame(ui::Window& main);

}  // namespace vorn
