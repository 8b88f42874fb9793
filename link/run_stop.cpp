#include "link/run_stop.h"

namespace vorn {

bool COMM_OCHANGE(ui::Window&, const ui::Event&) { return false; }

}  // namespace vorn
