#include "sim/tool/fail.h"

#include <cstdio>
#include <cstdlib>

#include "sim/tool/channel_trace.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace sim_tool {

// A value given on the command line (an option's text) may hold control bytes that would clear
// the screen or retitle the window: a terminal gets it shown visibly, a file or pipe the bytes.
void fail(const std::string& what) {
#ifdef _WIN32
    const bool terminal = false;
#else
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
#endif
    std::fprintf(stderr, "vorn-sim: %s\n", terminal ? shownName(what).c_str() : what.c_str());
    std::exit(2);
}

}  // namespace sim_tool
