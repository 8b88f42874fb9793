#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/vornlink.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool isTerminal(std::FILE* stream) {
#ifdef _WIN32
    return ::_isatty(::_fileno(stream)) != 0;
#else
    return ::isatty(::fileno(stream)) == 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    // A pipe closed early (| head) is a failed write of standard output, reported and acted on
    // as one, not the end of the program by SIGPIPE with the port's lock file left behind.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const std::vector<std::string> args(argv, argv + argc);
    vorn::cli::Streams streams;
    streams.errIsTerminal = isTerminal(stderr);
    streams.outIsTerminal = isTerminal(stdout);
    return vorn::cli::runVornlink(args, streams);
}
