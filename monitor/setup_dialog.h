// What the two monitor set-up dialogs do alike: OK stores the answers and ends with 1, Cancel
// (also the close box) ends with 0 and changes nothing.
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

bool setupDialogCommand(ui::Window& dlg, const ui::Event& e, void (*store)(ui::Window&));

}  // namespace vorn
