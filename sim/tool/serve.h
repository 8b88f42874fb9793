// vorn-sim's work: the rack answers what comes in on the line, the transmit line's stream and
// the received frame traffic are kept going, until a stop signal.
#pragma once

#include "sim/sim.h"
#include "sim/tool/sim_options.h"

namespace sim_tool {

void serve(sim::ModuleRack& rack, int fd, SimOptions& options);

}  // namespace sim_tool
