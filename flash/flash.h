// The library file, flash write, flash information and operating mode.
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
// Back to the start-up state (tests): no library, an empty description box in the open dialog.
void resetLoadedLibrary();

bool DLGPROCLIBWRITE(ui::Window& dlg, const ui::Event& e);  // "DlgWriteLib"
bool DLGPROCSYSINFO(ui::Window& dlg, const ui::Event& e);   // "DlgSysInfo"
bool DLGPROCSETMODE(ui::Window& dlg, const ui::Event& e);   // "DlgSetMode"

}  // namespace vorn
