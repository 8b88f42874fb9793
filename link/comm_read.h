// Online > Read: the procedure COMM_READ of the dialog "COMMREAD", and the two receptions it
// runs.
#pragma once

#include "link/link_target.h"
#include "platform/ui/ui.h"

namespace vorn {

// Sent to the owner of the Read dialog when a Read has put received data into workImage, so
// that the window shows the document again at once (the dialog stays open).
constexpr int WM_DOCUMENT_RECEIVED = 1175;

bool COMM_READ(ui::Window& dlg, const ui::Event& e);

bool receiveBasicParams(ui::Window& owner, const LinkTarget& target);
bool receiveFrameData(ui::Window& owner, const LinkTarget& target);

}  // namespace vorn
