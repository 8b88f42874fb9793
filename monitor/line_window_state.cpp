#include "monitor/line_window_state.h"

namespace vorn {

void LineWindowState::reset() {
    worker.reset();  // its port closes and its thread ends
    *this = LineWindowState{};
}

}  // namespace vorn
