// The receive-frame monitor: the bytes a channel of the module has received, polled over the
// link.
#pragma once

#include "monitor/monitor_params.h"
#include "platform/ui/ui.h"

namespace vorn {

bool MONITORPROC(ui::Window& dlg, const ui::Event& e);  // "MONITOR2", receive frames

}  // namespace vorn
