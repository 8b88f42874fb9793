/*
 * Holds the one link record; reset closes its port before commId is overwritten.
 */
#include "link/link_state.h"

#include "platform/comm/comm.h"

namespace vorn {

LinkState linkState;

void LinkState::reset() {
    if (commId >= 0) comm::closeComm(commId);
    *this = LinkState{};
}

}  // namespace vorn
