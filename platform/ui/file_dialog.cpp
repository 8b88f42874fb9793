#include "platform/ui/file_dialog.h"

#include <filesystem>
#include <system_error>

#include "platform/ui/backend.h"

namespace ui {
namespace {

struct Question {
    const char* text;  // follows the file's name
    Icon icon;
    Buttons buttons;
};

constexpr Question notFound{"\nFile not found.\nPlease verify the correct file name was given.",
                            Icon::Exclamation, Buttons::Ok};
constexpr Question create{"\nThis file does not exist.\nCreate the file?", Icon::Question, Buttons::YesNo};
constexpr Question replace{" already exists.\nDo you want to replace it?", Icon::Question, Buttons::YesNo};

// A name counts as having an extension when its last part holds a dot ("name.", ".profile").
std::string withDefaultExtension(std::string_view name, const std::string& extension) {
    std::string path(name);
    if (extension.empty()) return path;
    if (std::filesystem::path(path).filename().string().find('.') != std::string::npos) return path;
    return path + "." + extension;
}

// A name whose state cannot be read (no search permission on its folder) counts as missing
// rather than ending the dialog with an error.
bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

const Question* questionFor(const FileDialogRequest& request, bool exists) {
    if (request.save) return exists && request.askOverwrite ? &replace : nullptr;
    if (exists) return nullptr;
    if (request.mustExist) return &notFound;
    if (request.askCreate) return &create;
    return nullptr;
}

}  // namespace

std::string fileDialogTitle(const FileDialogRequest& request) {
    if (!request.title.empty()) return request.title;
    return request.save ? "Save As" : "Open";
}

std::optional<std::string> acceptFileName(Window* owner, const FileDialogRequest& request,
                                          std::string_view name) {
    std::string path = withDefaultExtension(name, request.defaultExtension);
    const Question* question = questionFor(request, fileExists(path));
    if (!question) return path;
    const std::string text = backend().fileNameText(path) + question->text;
    // Only Yes takes the name; the one question without it (not found) always refuses it.
    if (messageBox(owner, text, fileDialogTitle(request), question->icon, question->buttons) != idYes)
        return std::nullopt;
    return path;
}

}  // namespace ui
