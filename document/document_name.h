// The current document's file name, the window title, frame files and the history file.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/ui/ui.h"

namespace vorn {

struct DocumentName {
    char filePath[80];
    char fileTitle[14];
};
static_assert(sizeof(DocumentName) == 94);
static_assert(offsetof(DocumentName, fileTitle) == 80);

extern DocumentName documentName;

bool isUntitled();
// "%s (untitled.frm)" or "%s (%s)" with the caption and filePath.
void setWindowTitle(ui::Window& w, std::string_view caption);

// Prepares the shared open/save request (once at start).
void prepareFrameFileDialog();
// Reads the file named by filePath into savedImage; shows the open error and empties the
// names on failure.
bool readFrameFile(ui::Window& main);
// Writes workImage to the file named by filePath, through savedImage.
bool writeFrameFile(ui::Window& main);

enum class SaveQuestionForm { New, Open, Close };
// The save question; true when the caller may go on.
bool askToSaveChanges(ui::Window& main, SaveQuestionForm form);

// "fedt_his.dat" in the current directory: read at start, written at shutdown.
void readHistoryFile();
void writeHistoryFile();

}  // namespace vorn
