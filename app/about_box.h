// Help > About: the procedure of the dialog "AboutBox".
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

bool ABOUT(ui::Window& dlg, const ui::Event& e);

}  // namespace vorn
