// Online > Flash Memory > Information: the description of the library or of the operating system
// held in a module's flash.
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

bool DLGPROCSYSINFO(ui::Window& dlg, const ui::Event& e);  // "DlgSysInfo"

}  // namespace vorn
