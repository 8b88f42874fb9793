// What vorn-sim prints beside the line's path: with --trace every request and answer in hex as
// it goes, and what each library write stored (as it completes with --trace, and at exit), for
// comparing with the file by hand.
#pragma once

#include <vector>

#include "sim/sim.h"

namespace sim_tool {

class SimReport {
public:
    SimReport(sim::ModuleRack& rack, bool trace);
    // At exit: a line for every slot whose library was written.
    void printLibraries() const;

private:
    const sim::ModuleRack& rack_;
    std::vector<bool> libraryWritten_ = std::vector<bool>(sim::slotCount, false);
};

}  // namespace sim_tool
