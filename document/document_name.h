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

// The longest path filePath keeps with its terminating zero.
constexpr std::size_t filePathMax = sizeof(DocumentName::filePath) - 1;

extern DocumentName documentName;

bool isUntitled();
// Empties filePath and fileTitle.
void clearDocumentName();
// "%s (untitled.frm)" or "%s (%s)" with the caption and filePath, at most 79 characters:
// a longer path keeps its end, where the file name is, behind "...".
void setWindowTitle(ui::Window& w, std::string_view caption);

// The one open/save request of frame files: filters, default extension "frm", ask before
// creating (open) and before overwriting (save).
extern ui::FileDialogRequest frameFileDialog;
// Prepares the shared open/save request (once at start).
void prepareFrameFileDialog();
// The open and save dialogs. True when the user chose a name, which is then in filePath (and
// its file name in fileTitle when it fits); false on cancel and for a path longer than
// filePathMax (after a message), with documentName unchanged.
bool chooseFrameFileToOpen(ui::Window& owner);
bool chooseFrameFileToSave(ui::Window& owner);

// Reads the file named by filePath into savedImage; shows the open error and empties the
// names on failure.
bool readFrameFile(ui::Window& main);
// Writes workImage to the file named by filePath, through savedImage.
bool writeFrameFile(ui::Window& main);

enum class SaveQuestionForm { New, Open, Close };
// The save question; true when the caller may go on.
bool askToSaveChanges(ui::Window& main, SaveQuestionForm form);

// "fedt_his.dat" in the current directory: read at start, written at shutdown.
constexpr const char* historyFileName = "fedt_his.dat";
void readHistoryFile();
void writeHistoryFile();

}  // namespace vorn
