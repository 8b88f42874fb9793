#include "app/file_commands.h"

namespace vorn {

void fileNew(ui::Window&) {}
void fileOpen(ui::Window&) {}
void fileSave(ui::Window&) {}
void fileSaveAs(ui::Window&) {}

}  // namespace vorn
