/*
 * Defines the shared monitor record and its reset, which closes the send port before overwriting
 * it.
 */
#include "monitor/monitor_state.h"

namespace vorn {

MonitorState monitorState;

void MonitorState::reset() {
    sendPort.close();
    line.reset();
    *this = MonitorState{};
}

}  // namespace vorn
