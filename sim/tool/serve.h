// vorn-sim's work: the rack answers what comes in on the line, the transmit line's stream, the
// received frame traffic and the channel lines are kept going, until a stop signal.
#pragma once

#include <memory>
#include <vector>

#include "sim/sim.h"
#include "sim/tool/channel_port.h"
#include "sim/tool/sim_options.h"

namespace sim_tool {

// channels: the channel lines, each served beside the link's line.
void serve(sim::ModuleRack& rack, int fd, SimOptions& options,
           std::vector<std::unique_ptr<ChannelPort>>& channels);

}  // namespace sim_tool
