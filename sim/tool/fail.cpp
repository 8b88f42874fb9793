/*
 * Reports a fatal error; std::exit skips destructors of callers' locals.
 */
#include "sim/tool/fail.h"

#include <cstdio>
#include <cstdlib>

namespace sim_tool {

void fail(const std::string& what) {
    std::fprintf(stderr, "vorn-sim: %s\n", what.c_str());
    std::exit(2);
}

}  // namespace sim_tool
