#include "app/frame_file_dialog.h"

#include <optional>
#include <string>

#include "document/document_name.h"
#include "document/frame_image.h"

namespace vorn {
namespace {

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

bool chooseFrameFile(ui::Window& owner, bool save) {
    frameFileDialog.save = save;
    frameFileDialog.initialFile = std::string(fieldText(documentName.filePath));
    const std::optional<std::string> chosen = ui::fileDialog(&owner, frameFileDialog);
    if (!chosen || chosen->empty()) return false;
    if (setDocumentPath(*chosen)) return true;
    ui::messageBox(&owner, "The file name is too long: a frame file path may have at most 79 characters.",
                   save ? "File Save Error" : "File Open Error", ui::Icon::Exclamation, ui::Buttons::Ok);
    return false;
}

}  // namespace

ui::FileDialogRequest frameFileDialog = makeFrameFileDialog();

void prepareFrameFileDialog() { frameFileDialog = makeFrameFileDialog(); }

bool chooseFrameFileToOpen(ui::Window& owner) { return chooseFrameFile(owner, false); }

bool chooseFrameFileToSave(ui::Window& owner) { return chooseFrameFile(owner, true); }

}  // namespace vorn
