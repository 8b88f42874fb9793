// Monitor > Line: the Line window (template "LINE", procedure LINEPROC), ours, modeless and
// resizable. The PC takes the outside device's place on the line of a module's channel, on a
// port of its own: it sends the document's frames with their elements and checks, answers the
// module's frames by rule, and shows both directions on one live timeline with response times.
#pragma once

#include "monitor/monitor_params.h"
#include "platform/ui/ui.h"

namespace vorn {

// Opens the Line window, or brings the open one forward. Its line settings start as the send
// monitor's (given), its port as the one selected; both are remembered afterwards.
void openLineWindow(ui::Window& owner, const MonitorLineParams& sendMonitorLine);

bool LINEPROC(ui::Window& w, const ui::Event& e);

}  // namespace vorn
