#include <cstdio>
#include <string>
#include <vector>

#include "cli/vornlink.h"
#include "platform/system/system.h"

int main(int argc, char** argv) {
    // A pipe closed early (| head) is a failed write of standard output, reported and acted on
    // as one, not the end of the program by SIGPIPE with the port's lock file left behind.
    sys::ignoreBrokenPipe();
    const std::vector<std::string> args(argv, argv + argc);
    vorn::cli::Streams streams;
    streams.errIsTerminal = sys::isTerminal(stderr);
    streams.outIsTerminal = sys::isTerminal(stdout);
    return vorn::cli::runVornlink(args, streams);
}
