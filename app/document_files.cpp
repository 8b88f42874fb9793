/*
 * Reads and writes the document's frame file under the name in documentName, and asks about
 * unsaved changes. Reading fills savedImage only, and the caller copies it to workImage; writing
 * starts from workImage and brings savedImage into line after success. The foreignFile flag links
 * the two: a read sets it for a file of unusual length, and the save question then asks for a
 * name.
 */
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

bool& foreignFile = appState.foreignFile;

// A file of another length is no frame file; it is opened only when the user says so.
bool openAnyway(ui::Window& main, const std::string& path, std::uintmax_t size) {
    const std::string text = path + "\nis not a frame file: a frame file is " +
                             std::to_string(frameFileSize) + " bytes long, this file " +
                             std::to_string(size) +
                             " bytes.\nOpen it anyway? Only Save or Save As will then write over it.";
    return ui::messageBox(&main, text, "Not a Frame File", ui::Icon::Exclamation, ui::Buttons::YesNo) ==
           ui::idYes;
}

}  // namespace

void setWindowTitle(ui::Window& w, std::string_view caption) { ui::setCaption(w, windowTitle(caption)); }

bool readFrameFile(ui::Window& main) {
    foreignFile = false;
    const std::string path(fieldText(documentName.filePath));
    // Without a size there is no warning; the load below is still tried, and its failure gives the
    // message.
    const std::optional<std::uintmax_t> size = frameFileCandidateSize(path);
    const bool foreign = size && *size != frameFileSize;
    if (foreign && !openAnyway(main, path, *size)) {
        clearDocumentName();
        return false;
    }
    std::optional<int> port;
    if (!loadFrameFile(path, *savedImage, port)) {
        showFrameFileError(main, false, path + ": " + frameFileProblem(path));
        clearDocumentName();
        return false;
    }
    // Set only after the load has succeeded, so a refused or unreadable file leaves the flag
    // false.
    foreignFile = foreign;
    // A file too short to hold its first word selects no port.
    if (port) comPortIndex = *port;
    return true;
}

bool writeFrameFile(ui::Window& main) {
    if (!checkImmediateResponses(main)) return false;
    // The layout step works on workImage itself, so a copy is kept to undo it when the file cannot
    // be written.
    const auto before = std::make_unique<FrameFileImage>(*workImage);
    layoutDownloadImage();
    if (saveFrameFile(std::string(fieldText(documentName.filePath)), *workImage, comPortIndex)) {
        copyWorkToSaved();
        foreignFile = false;
        return true;
    }
    *workImage = *before;
    showFrameFileError(main, true, std::string(fieldText(documentName.filePath)));
    return false;
}

void forgetForeignFile() { foreignFile = false; }

bool askToSaveChanges(ui::Window& main, SaveQuestionForm form) {
    const int answer = ui::messageBox(&main, "Svae current file before closing?", "Computer Link",
                                      ui::Icon::Question, ui::Buttons::YesNoCancel);
    if (answer == ui::idCancel) return false;
    if (answer == ui::idNo) return true;
    // Yes writes straight away only for a named, ordinary frame file; otherwise the user must
    // first choose a name, and cancelling that dialog counts as Cancel.
    if (!isUntitled() && !foreignFile) return writeFrameFile(main);
    if (!chooseFrameFileToSave(main)) return false;
    if (writeFrameFile(main)) return true;
    // The dialog has already put the chosen name into documentName. After a failed write, New
    // drops it again, while Open and Close keep it.
    if (form == SaveQuestionForm::New) clearDocumentName();
    return false;
}

}  // namespace vorn
