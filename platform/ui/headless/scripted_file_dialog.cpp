/*
 * Models an open file dialog that a script drives step by step: it selects files, confirms a name
 * or cancels. A Window built from the request's layout holds the controls, and the description box
 * in it shows what the selection hook returns. Confirming goes through acceptFileName, so default
 * extensions and questions work as in other file dialogs. Once the dialog has ended, selecting and
 * confirming fail, but the description can still be read for the record.
 */
#include "platform/ui/headless/scripted_file_dialog.h"

#include <filesystem>
#include <system_error>

#include "platform/ui/file_dialog.h"

namespace ui {
namespace {

// The layout of a request that names none: the name box and the two buttons.
constexpr ControlTemplate plainControls[] = {
    {ControlKind::Edit, 1152, "", 4, 14, 95, 12, style::autoHScroll},
    {ControlKind::DefaultButton, idOk, "OK", 206, 4, 63, 14},
    {ControlKind::Button, idCancel, "Cancel", 206, 22, 63, 14},
};
constexpr DialogTemplate plainLayout{"FILEDIALOG", "",           0, 0, 273, 159, "MS Sans Serif", 8,
                                     nullptr,      plainControls};

// A template name that is not found falls back to the plain layout instead of failing.
const DialogTemplate& layoutOf(const FileDialogRequest& request) {
    if (request.templateName.empty()) return plainLayout;
    const DialogTemplate* t = findTemplate(request.templateName);
    return t ? *t : plainLayout;
}

}  // namespace

ScriptedFileDialog::ScriptedFileDialog(Window* owner, const FileDialogRequest& request)
    : owner_(owner),
      request_(request),
      window_(std::make_unique<Window>(layoutOf(request), owner, nullptr, 0, WindowKind::modal)) {
    window_->caption = fileDialogTitle(request);
    // Without a hook there is nothing to describe, and an id of 0 means no description box.
    if (!request.selectionHook || request.descriptionBox == 0) return;
    // The description box is read-only and starts with the text the request gives.
    if (!window_->find(request.descriptionBox))
        window_->controls().push_back(Control{ControlKind::Edit, request.descriptionBox, "", Rect{}});
    // Looked up only after the push_back, which may move the controls and leave earlier pointers
    // dangling.
    Control* box = window_->find(request.descriptionBox);
    box->text = request.initialDescription;
    box->readOnly = true;
}

ScriptedFileDialog::~ScriptedFileDialog() = default;

bool ScriptedFileDialog::selectFile(const std::string& name) {
    std::error_code error;
    // The error_code overload makes an unreadable path count as no file instead of throwing.
    if (ended_ || !std::filesystem::is_regular_file(name, error)) return false;
    if (!request_.selectionHook) return true;
    const std::string text = request_.selectionHook(name);
    // The hook runs even if no box can show its text. setText reports the change to the backend,
    // unlike the direct writes in the constructor.
    if (window_->find(request_.descriptionBox)) setText(*window_, request_.descriptionBox, text);
    return true;
}

bool ScriptedFileDialog::confirm(const std::string& name) {
    if (ended_) return false;
    chosen_ = acceptFileName(owner_, request_, name);
    // A refused name leaves the dialog open, so the script can confirm another or cancel.
    if (!chosen_) return false;
    ended_ = true;
    window_->ended = true;
    return true;
}

void ScriptedFileDialog::cancel() {
    chosen_.reset();
    ended_ = true;
    window_->ended = true;
}

std::string ScriptedFileDialog::description() const {
    const Control* box = request_.descriptionBox ? window_->find(request_.descriptionBox) : nullptr;
    return box ? box->text : std::string();
}

}  // namespace ui
