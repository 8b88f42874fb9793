/*
 * Defines the layer's one state record, whose reset delegates to clearStop().
 */
#include "platform/comm/comm_state.h"

#include "platform/comm/comm.h"

namespace comm {

CommState commState;

void CommState::reset() { clearStop(); }

}  // namespace comm
