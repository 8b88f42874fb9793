/*
 * Runs the open and save dialogs for frame files on one shared request and reports their errors.
 * prepareFrameFileDialog must run before the first dialog, since it sets the filters and prompts;
 * each call then changes only the direction and the initial name. A chosen name passes the device
 * name and length checks before it becomes the document's path.
 */
#include "app/frame_file_dialog.h"

#include <optional>
#include <string>

#include "document/document_name.h"
#include "document/frame_image.h"
#include "document/reserved_names.h"

namespace vorn {
namespace {

const char* errorCaption(bool save) { return save ? "File Save Error" : "File Open Error"; }

ui::FileDialogRequest makeFrameFileDialog() {
    ui::FileDialogRequest r;
    r.filters = {
        {"Frame Files (*.FRM)", "*.frm"}, {"ASCII Files (*.ASC)", "*.asc"}, {"All Files (*.*)", "*.*"}};
    r.filterIndex = 0;
    r.defaultExtension = "frm";
    r.askCreate = true;
    r.askOverwrite = true;
    return r;
}

// Returns true only when documentName holds the new path. An empty result counts as a cancel, and
// a refused name is reported here, so callers simply stop on false.
bool chooseFrameFile(ui::Window& owner, bool save) {
    frameFileDialog.save = save;
    // The dialog starts from the document's present path, which is empty for an untitled document.
    frameFileDialog.initialFile = std::string(fieldText(documentName.filePath));
    const std::optional<std::string> chosen = ui::fileDialog(&owner, frameFileDialog);
    if (!chosen || chosen->empty()) return false;
    // A name that Windows keeps for a device is no frame file: refused as such a file would be.
    if (isReservedDeviceName(*chosen)) {
        showFrameFileError(owner, save, *chosen + ": the name is kept for a device");
        return false;
    }
    if (setDocumentPath(*chosen)) return true;
    showPathTooLong(owner, errorCaption(save));
    return false;
}

}  // namespace

void showPathTooLong(ui::Window& owner, std::string_view caption) {
    ui::messageBox(&owner, "The file name is too long: a frame file path may have at most 79 characters.",
                   caption, ui::Icon::Exclamation, ui::Buttons::Ok);
}

void showFrameFileError(ui::Window& owner, bool save, std::string_view detail) {
    ui::messageBox(&owner, save ? "Can't save the frame file." : "Can't open the frame file.",
                   errorCaption(save), ui::Icon::Exclamation, ui::Buttons::Ok, detail);
}

void prepareFrameFileDialog() { frameFileDialog = makeFrameFileDialog(); }

bool chooseFrameFileToOpen(ui::Window& owner) { return chooseFrameFile(owner, false); }

bool chooseFrameFileToSave(ui::Window& owner) { return chooseFrameFile(owner, true); }

}  // namespace vorn
