/*
 * Four dialog procedures that ignore their window and event and return false, handling nothing.
 */
#include "monitor/monitor.h"

namespace vorn {

bool MONITORDLG(ui::Window&, const ui::Event&) { return false; }
bool MONITORPROC(ui::Window&, const ui::Event&) { return false; }
bool MONITOR2PARA(ui::Window&, const ui::Event&) { return false; }
bool MONITORPROC2(ui::Window&, const ui::Event&) { return false; }

}  // namespace vorn
