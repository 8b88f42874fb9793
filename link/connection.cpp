#include "link/connection.h"

namespace vorn {

int commId = -1;
int comPortIndex = 0;

bool connectCommand(ui::Window&) { return false; }
bool disconnectCommand(ui::Window&) { return false; }
bool COMPORT(ui::Window&, const ui::Event&) { return false; }
void resetConnection() {
    commId = -1;
    comPortIndex = 0;
}

}  // namespace vorn
