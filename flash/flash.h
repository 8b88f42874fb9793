// The library file, flash write, flash information and operating mode.
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

// File > Open Lib; true when a library was loaded.
bool openLibrary(ui::Window& main);
// Frees the loaded library image (shutdown).
void releaseLoadedLibrary();

bool DLGPROCLIBWRITE(ui::Window& dlg, const ui::Event& e);  // "DlgWriteLib"
bool DLGPROCSYSINFO(ui::Window& dlg, const ui::Event& e);   // "DlgSysInfo"
bool DLGPROCSETMODE(ui::Window& dlg, const ui::Event& e);   // "DlgSetMode"

}  // namespace vorn
