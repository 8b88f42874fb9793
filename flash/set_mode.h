// Online > Online Change Mode: the operating modes of a module written, or read back with the
// position of its mode switch.
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

bool DLGPROCSETMODE(ui::Window& dlg, const ui::Event& e);  // "DlgSetMode"

}  // namespace vorn
