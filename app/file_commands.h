// The File commands of the main window: New, Open, Save, Save As.
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

void fileNew(ui::Window& main);
void fileOpen(ui::Window& main);
void fileSave(ui::Window& main);
void fileSaveAs(ui::Window& main);

}  // namespace vorn
