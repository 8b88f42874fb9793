// File > Open Lib: the library open dialog with its signature check, and the loaded library.
#pragma once

#include <string>

#include "platform/ui/ui.h"

namespace vorn {

// File > Open Lib; true when a library was loaded.
bool openLibrary(ui::Window& main);
// The library open dialog's hook, told each time the selection in its file list changes: the
// text for the description box, the file's description or "Not Lib File!".
std::string FILEOPENHOOKPROC(const std::string& path);
// Frees the loaded library image (shutdown).
void releaseLoadedLibrary();

}  // namespace vorn
