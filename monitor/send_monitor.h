// The send-frame monitor: what the module sends, read from a serial port.
#pragma once

#include <string>

#include "monitor/monitor_params.h"
#include "platform/ui/ui.h"

namespace vorn {

bool MONITORPROC2(ui::Window& dlg, const ui::Event& e);  // "MONITOR2", send frames

// The device-control text of the send monitor's own port ("COM2:19200,o,7,2"); for 38,400 baud
// it carries 4800 and the rate is put into the settings directly.
std::string sendMonitorDeviceControl(int portIndex, const MonitorLineParams& line);

}  // namespace vorn
