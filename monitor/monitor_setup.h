// Monitor > Receive Frame's set-up dialog: the slot and the channel.
#pragma once

#include "monitor/monitor_params.h"
#include "platform/ui/ui.h"

namespace vorn {

bool MONITORDLG(ui::Window& dlg, const ui::Event& e);  // "MONITORGATE"

}  // namespace vorn
