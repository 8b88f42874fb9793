// File > Open Lib (command 126): the library open dialog with its signature check, and the
// loading of the library the user confirms.
#include "flash/open_library.h"

#include <optional>
#include <string>

#include "flash/library_file.h"
#include "resources/open_library_ids.h"

namespace vorn {
namespace {

constexpr const char* dialogTitle = "Open Lib File";
constexpr const char* notLibraryText = "Not Lib File!";

std::string& lastDescription = flashState.lastDescription;

ui::FileDialogRequest libraryOpenDialog() {
    ui::FileDialogRequest r;
    r.title = dialogTitle;
    r.filters = {{"Library File (*.LIB)", "*.lib"}};
    r.defaultExtension = "lib";
    r.mustExist = true;
    r.templateName = "OPENSAVEDLG";
    r.descriptionBox = openlibrary::descriptionBox;
    r.selectionHook = FILEOPENHOOKPROC;
    r.initialDescription = lastDescription;
    return r;
}

void fileError(ui::Window& main, const char* text, const char* caption) {
    ui::messageBox(&main, text, caption, ui::Icon::Exclamation, ui::Buttons::Ok);
}

// The confirmed file is checked and read itself, whatever the selection showed before: a name
// typed into the name box, or a selection that changed last to another file, gets the same
// check, and the code and description are the file's own. A file that fails keeps the library
// loaded before.
bool loadLibrary(ui::Window& main, const std::string& path) {
    if (path.size() > maxLibraryPathLength) {
        fileError(main, "The file name is too long: a library file path may have at most 79 characters.",
                  "File Open Error");
        return false;
    }
    LoadedLibrary library;
    if (const auto refused = libraryLoadMessage(loadLibraryFile(path, library))) {
        fileError(main, refused->text, refused->caption);
        return false;
    }
    // The previous image goes with the assignment.
    loadedLibrary = std::move(library);
    return true;
}

}  // namespace

std::string FILEOPENHOOKPROC(const std::string& path) {
    const std::optional<LibrarySignature> found = examineLibraryFile(path);
    lastDescription = found ? found->description : notLibraryText;
    return lastDescription;
}

bool openLibrary(ui::Window& main) {
    const std::optional<std::string> chosen = ui::fileDialog(&main, libraryOpenDialog());
    if (!chosen || chosen->empty()) return false;
    return loadLibrary(main, *chosen);
}

void releaseLoadedLibrary() { loadedLibrary = LoadedLibrary{}; }

}  // namespace vorn
