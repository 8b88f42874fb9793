/*
 * Gives fixed answers: no library is opened, releasing does nothing and the dialog procedures
 * handle no event.
 */
#include "flash/flash.h"

namespace vorn {

bool openLibrary(ui::Window&) { return false; }
void releaseLoadedLibrary() {}
bool DLGPROCLIBWRITE(ui::Window&, const ui::Event&) { return false; }
bool DLGPROCSYSINFO(ui::Window&, const ui::Event&) { return false; }
bool DLGPROCSETMODE(ui::Window&, const ui::Event&) { return false; }

}  // namespace vorn
