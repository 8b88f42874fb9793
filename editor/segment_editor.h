// The frame segment editor: the dialog procedure of template "SGEDITOR".
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

bool SGEDITOR(ui::Window& dlg, const ui::Event& e);

}  // namespace vorn
