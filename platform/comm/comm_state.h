// The comm layer's state: a stop asked for and not yet cleared. One record, reset to the
// start-up state in one call. Beside it, not in it: the table of open ports, each of which
// belongs to the layer that opened it and is closed by that layer's reset (the link's port, a
// monitor's), the lock that guards the table, and the devices chosen for the run
// (setPortDevice), which are the run's settings as VORN_COMn is and stay when the program starts
// again in the same run (a scenario's second start).
#pragma once

#include <csignal>

namespace comm {

struct CommState {
    volatile std::sig_atomic_t stopFlag = 0;  // set by a signal handler (requestStop)

    // No stop pending, its wake-up cleared.
    void reset();
};

extern CommState commState;

}  // namespace comm
