// The one open/save request of frame files, and the open and save dialogs on it.
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

// Filters "Frame Files (*.FRM)", "ASCII Files (*.ASC)", "All Files (*.*)"; default extension
// "frm"; ask before creating (open) and before overwriting (save).
extern ui::FileDialogRequest frameFileDialog;
// Prepares the shared request (once at start).
void prepareFrameFileDialog();
// The open and save dialogs. True when the user chose a name, which is then in filePath (and
// its file name in fileTitle when it fits); false on cancel and for a path longer than
// filePathMax (after a message), with documentName unchanged.
bool chooseFrameFileToOpen(ui::Window& owner);
bool chooseFrameFileToSave(ui::Window& owner);

}  // namespace vorn
