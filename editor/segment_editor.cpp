#include "editor/segment_editor.h"

namespace vorn {

bool SGEDITOR(ui::Window&, const ui::Event&) { return false; }

}  // namespace vorn
