// SIGINT and SIGTERM end vorn-sim. They are let through only while it waits (ppoll with
// waitMask), so that none is missed between two looks at stopRequested.
#pragma once

#include <signal.h>

namespace sim_tool {

extern volatile sig_atomic_t stopRequested;
extern sigset_t waitMask;  // the signal mask while waiting: the stop signals let through

// Blocks the stop signals outside the waits and notes them in stopRequested.
void catchStopSignals();

}  // namespace sim_tool
