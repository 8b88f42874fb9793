// Monitor > Send Frame's set-up dialog: the line settings of the send monitor's own port.
#pragma once

#include "monitor/monitor_params.h"
#include "platform/ui/ui.h"

namespace vorn {

bool MONITOR2PARA(ui::Window& dlg, const ui::Event& e);  // "MTR2PARA"

}  // namespace vorn
