#include "app/document_files.h"

#include <memory>
#include <optional>
#include <string>

#include "app/frame_file_dialog.h"
#include "document/document_name.h"
#include "document/download_layout.h"
#include "document/frame_file.h"
#include "document/frame_image.h"
#include "link/connection.h"
#include "link/download_image.h"

namespace vorn {
namespace {

void showFileError(ui::Window& main, const char* text, const char* caption) {
    ui::messageBox(&main, text, caption, ui::Icon::Exclamation, ui::Buttons::Ok);
}

}  // namespace

void setWindowTitle(ui::Window& w, std::string_view caption) { ui::setCaption(w, windowTitle(caption)); }

bool readFrameFile(ui::Window& main) {
    std::optional<int> port;
    if (!loadFrameFile(std::string(fieldText(documentName.filePath)), *savedImage, port)) {
        showFileError(main, "Can't open the frame file.", "File Open Error");
        clearDocumentName();
        return false;
    }
    // A file too short to hold its first word selects no port.
    if (port) comPortIndex = *port;
    return true;
}

bool writeFrameFile(ui::Window& main) {
    if (!checkImmediateResponses(main)) return false;
    const auto before = std::make_unique<FrameFileImage>(*workImage);
    layoutDownloadImage();
    if (saveFrameFile(std::string(fieldText(documentName.filePath)), *workImage, comPortIndex)) {
        copyWorkToSaved();
        return true;
    }
    *workImage = *before;
    showFileError(main, "Can't save the frame file.", "File Save Error");
    return false;
}

bool askToSaveChanges(ui::Window& main, SaveQuestionForm form) {
    const int answer = ui::messageBox(&main, "Svae current file before closing?", "Computer Link",
                                      ui::Icon::Question, ui::Buttons::YesNoCancel);
    if (answer == ui::idCancel) return false;
    if (answer == ui::idNo) return true;
    if (!isUntitled()) return writeFrameFile(main);
    if (!chooseFrameFileToSave(main)) return false;
    if (writeFrameFile(main)) return true;
    if (form == SaveQuestionForm::New) clearDocumentName();
    return false;
}

}  // namespace vorn
