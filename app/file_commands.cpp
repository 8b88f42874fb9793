#include "app/file_commands.h"

#include <filesystem>
#include <system_error>

#include "app/basic_params_panel.h"
#include "app/document_files.h"
#include "app/frame_file_dialog.h"
#include "app/main_window.h"
#include "document/document_name.h"
#include "document/frame_image.h"

namespace vorn {
namespace {

// True when the document may be replaced: unchanged, or the save question let it go.
bool mayLeaveDocument(ui::Window& main, SaveQuestionForm form) {
    controlsToImage(main);
    return imagesEqual() || askToSaveChanges(main, form);
}

void showDocument(ui::Window& main) {
    copySavedToWork();
    setWindowTitle(main, mainCaption);
    imageToControls(main);
}

void saveUnderCurrentName(ui::Window& main) {
    controlsToImage(main);
    if (writeFrameFile(main)) setWindowTitle(main, mainCaption);
}

}  // namespace

void fileNew(ui::Window& main) {
    if (!mayLeaveDocument(main, SaveQuestionForm::New)) return;
    clearDocumentName();
    forgetForeignFile();
    applyNewDocument();
    showDocument(main);
}

void fileOpen(ui::Window& main) {
    if (!mayLeaveDocument(main, SaveQuestionForm::Open)) return;
    if (!chooseFrameFileToOpen(main)) return;
    std::error_code ec;
    forgetForeignFile();
    // A name accepted at the create prompt has no file yet: it becomes a new document with that name.
    if (!std::filesystem::exists(fieldText(documentName.filePath), ec) || !readFrameFile(main))
        applyNewDocument();
    showDocument(main);
}

void fileSave(ui::Window& main) {
    if (isUntitled() && !chooseFrameFileToSave(main)) return;
    saveUnderCurrentName(main);
}

void fileSaveAs(ui::Window& main) {
    if (!chooseFrameFileToSave(main)) return;
    saveUnderCurrentName(main);
}

}  // namespace vorn
