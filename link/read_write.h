// Online > Read and Write: the dialog procedures of template "COMMREAD".
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

bool COMM_READ(ui::Window& dlg, const ui::Event& e);
bool COMM_WRITE(ui::Window& dlg, const ui::Event& e);

}  // namespace vorn
