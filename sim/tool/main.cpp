// vorn-sim: a simulated rack of Vorn modules behind a pseudo-terminal (or a serial device),
// its channels on pseudo-terminals of their own, served until SIGINT or SIGTERM. POSIX only.
#include <cstdio>
#include <memory>
#include <vector>

#include "sim/sim.h"
#include "sim/tool/channel_port.h"
#include "sim/tool/channel_trace.h"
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
    const sim_tool::LocalClock clock;
    std::vector<std::unique_ptr<sim_tool::ChannelPort>> channels;
    for (sim_tool::ChannelSetup& setup : options->channels)
        channels.push_back(
            std::make_unique<sim_tool::ChannelPort>(rack, std::move(setup), options->trace, clock));
    // The first line is the link's path, which callers read; the channels' lines follow.
    std::printf("%s\n", line.path.c_str());
    for (const auto& c : channels) std::printf("channel %s %s\n", c->name().c_str(), c->path().c_str());
    std::fflush(stdout);
    sim_tool::SimReport report(rack, options->trace);

    sim_tool::serve(rack, line.fd, *options, channels);

    report.printLibraries();
    if (options->stream.lost > 0)
        std::fprintf(stderr, "vorn-sim: %llu stream bytes lost (the reader did not keep up)\n",
                     static_cast<unsigned long long>(options->stream.lost));
    for (const auto& c : channels) c->reportLosses();
    channels.clear();
    sim_tool::closeLine(line);
    return 0;
}
