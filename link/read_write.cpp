#include "link/read_write.h"

namespace vorn {

bool COMM_READ(ui::Window&, const ui::Event&) { return false; }
bool COMM_WRITE(ui::Window&, const ui::Event&) { return false; }

}  // namespace vorn
