// The document's files as the main window handles them: reading and writing the frame file
// with their error messages, the save question, and the title made from the document name.
#pragma once

#include <string_view>

#include "platform/ui/ui.h"

namespace vorn {

// Sets the window's caption: "%s (untitled.frm)" or "%s (%s)" with caption and filePath.
void setWindowTitle(ui::Window& w, std::string_view caption);

// Reads the file named by filePath into savedImage and takes its port into comPortIndex; shows
// "Can't open the frame file." and empties the names on failure. A file of another length than
// a frame file's is read only after the user agreed to a warning; the save question then
// asks for a name instead of writing over it.
bool readFrameFile(ui::Window& main);
// The document no longer comes from such a file (New).
void forgetForeignFile();
// Checks the immediate-response references, lays workImage out and writes it to the file named
// by filePath with the port factor, through savedImage. On failure ("Can't save the frame
// file.") the old file, workImage and savedImage stay as they were.
bool writeFrameFile(ui::Window& main);

enum class SaveQuestionForm { New, Open, Close };
// The save question; true when the caller may go on.
bool askToSaveChanges(ui::Window& main, SaveQuestionForm form);

}  // namespace vorn
