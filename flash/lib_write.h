// Online > Flash Memory > Write: the loaded library written into the flash of a module.
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

bool DLGPROCLIBWRITE(ui::Window& dlg, const ui::Event& e);  // "DlgWriteLib"

}  // namespace vorn
