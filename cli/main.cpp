#include <unistd.h>

#include <string>
#include <vector>

#include "cli/vornlink.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    vorn::cli::Streams streams;
    streams.errIsTerminal = ::isatty(STDERR_FILENO) == 1;
    return vorn::cli::runVornlink(args, streams);
}
