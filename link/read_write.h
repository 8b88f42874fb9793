// Online > Read and Write: the dialog "COMMREAD" with the procedures COMM_READ and
// COMM_WRITE, and the four transfers they run.
#pragma once

#include "link/link_target.h"
#include "platform/ui/ui.h"

namespace vorn {

bool COMM_READ(ui::Window& dlg, const ui::Event& e);
bool COMM_WRITE(ui::Window& dlg, const ui::Event& e);

bool receiveBasicParams(ui::Window& owner, const LinkTarget& target);
bool receiveFrameData(ui::Window& owner, const LinkTarget& target);
bool transferBasicParams(ui::Window& owner, const LinkTarget& target);
bool transferFrameData(ui::Window& owner, const LinkTarget& target);

// Shows workImage again in the main window after a Read; set by the main window.
extern void (*showReceivedDocument)(ui::Window& main);

}  // namespace vorn
