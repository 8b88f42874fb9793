// The module rack behind the in-process "sim" port, for what stands outside the program and
// plays the module's part: tests, the scenario runner and benchmarks set its faults, fill its
// slots and read its log. The program itself reaches it only through the port.
#pragma once

#include "sim/sim.h"

namespace comm {

sim::ModuleRack& simRack();

}  // namespace comm
