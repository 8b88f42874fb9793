// Online > Change Run/Stop: the dialog procedure of template "COMMOCHANGE".
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

bool COMM_OCHANGE(ui::Window& dlg, const ui::Event& e);

}  // namespace vorn
