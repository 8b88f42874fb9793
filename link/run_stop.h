// Online > Change Run/Stop: the dialog "COMMOCHANGE" and the Run and Stop requests.
#pragma once

#include "link/link_target.h"
#include "platform/ui/ui.h"

namespace vorn {

bool COMM_OCHANGE(ui::Window& dlg, const ui::Event& e);

// Asks, sends Run and reports the outcome.
void startChannel(ui::Window& owner, const LinkTarget& target);
// Sends Run without asking; true when the module acknowledged, otherwise its failure has been
// shown. Success is not reported (startChannel and vornlink say "OK !!" themselves).
bool runChannel(ui::Window& owner, const LinkTarget& target);
// Sends Stop; true when the module acknowledged. With confirm it asks first and reports
// success; without it (before a Write) it does neither.
bool stopChannel(ui::Window& owner, const LinkTarget& target, bool confirm);

}  // namespace vorn
