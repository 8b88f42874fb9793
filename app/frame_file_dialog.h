// The one open/save request of frame files, and the open and save dialogs on it.
#pragma once

#include <string_view>

#include "app/app_state.h"
#include "platform/ui/ui.h"

namespace vorn {

// Prepares the shared request (once at start).
void prepareFrameFileDialog();
// The open and save dialogs. True when the user chose a name, which is then in filePath (and
// its file name in fileTitle when it fits); false on cancel and for a path longer than
// filePathMax (after a message), with documentName unchanged.
bool chooseFrameFileToOpen(ui::Window& owner);
bool chooseFrameFileToSave(ui::Window& owner);
// The message on a frame file path longer than filePathMax, under the caption given.
void showPathTooLong(ui::Window& owner, std::string_view caption);
// "Can't open the frame file." under "File Open Error", or with save "Can't save the frame
// file." under "File Save Error".
// detail: which file and why, under the message's own text.
void showFrameFileError(ui::Window& owner, bool save, std::string_view detail = {});

}  // namespace vorn
