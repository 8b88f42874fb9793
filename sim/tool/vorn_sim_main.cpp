// vorn-sim: a simulated rack of Vorn modules behind a pseudo-terminal (or a serial device),
// served until SIGINT or SIGTERM. POSIX only.
#include <cstdio>

#include "sim/sim.h"
#include "sim/tool/serve.h"
#include "sim/tool/sim_line.h"
#include "sim/tool/sim_options.h"
#include "sim/tool/sim_report.h"
#include "sim/tool/stop_signals.h"

int main(int argc, char** argv) {
    sim::ModuleRack rack;
    rack.logRequests = false;
    std::optional<sim_tool::SimOptions> options = sim_tool::readOptions(argc, argv, rack);
    if (!options) return 0;  // --help
    // Before the path is printed: a caller may stop us as soon as it has read it.
    sim_tool::catchStopSignals();
    sim_tool::SimLine line = sim_tool::openLine(*options);
    std::printf("%s\n", line.path.c_str());
    std::fflush(stdout);
    sim_tool::SimReport report(rack, options->trace);

    sim_tool::serve(rack, line.fd, *options);

    report.printLibraries();
    if (options->stream.lost > 0)
        std::fprintf(stderr, "vorn-sim: %llu stream bytes lost (the reader did not keep up)\n",
                     static_cast<unsigned long long>(options->stream.lost));
    sim_tool::closeLine(line);
    return 0;
}
