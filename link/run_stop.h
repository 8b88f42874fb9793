// Online > Change Run/Stop: the dialog "COMMOCHANGE" and the Run and Stop requests.
#pragma once

#include "link/link_target.h"
#include "platform/ui/ui.h"

namespace vorn {

bool COMM_OCHANGE(ui::Window& dlg, const ui::Event& e);

// Asks, sends Run and reports the outcome.
void startChannel(ui::Window& owner, const LinkTarget& target);
// Sends Stop; true when the module acknowledged. With confirm it asks first and reports
// success; without it (before a Write) it does neither.
bool stopChannel(ui::Window& owner, const LinkTarget& target, bool confirm);

}  // namespace vorn
