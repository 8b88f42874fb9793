// A file dialog that a script drives while it is open (HeadlessBackend::onFileDialog): the
// selection in its file list moves to a file, which runs the request's selection hook and shows
// its text in the description box; a name is confirmed as the user types it, or the dialog is
// cancelled. Its window is built from the request's template with the dialog's title as caption
// and lives as long as the dialog object; it is not one of the program's windows.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ui.h"

namespace ui {

class ScriptedFileDialog {
public:
    ScriptedFileDialog(Window* owner, const FileDialogRequest& request);
    ~ScriptedFileDialog();
    ScriptedFileDialog(const ScriptedFileDialog&) = delete;
    ScriptedFileDialog& operator=(const ScriptedFileDialog&) = delete;

    Window& window() { return *window_; }
    // The list shows files only: false when there is no file of that name (a folder is none).
    bool selectFile(const std::string& name);
    // The name goes through the request's questions (acceptFileName): true when the dialog took
    // it and has ended, false when it was refused and the dialog stays open.
    bool confirm(const std::string& name);
    void cancel();
    bool ended() const { return ended_; }
    const std::optional<std::string>& chosen() const { return chosen_; }
    // The text of the description box; empty without a selection hook.
    std::string description() const;

private:
    Window* owner_;
    const FileDialogRequest& request_;
    std::unique_ptr<Window> window_;
    bool ended_ = false;
    std::optional<std::string> chosen_;
};

}  // namespace ui
