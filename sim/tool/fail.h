// How vorn-sim ends on a bad option or a line it cannot serve.
#pragma once

#include <string>

namespace sim_tool {

// Ends the program with "vorn-sim: what" on standard error and status 2.
[[noreturn]] void fail(const std::string& what);

}  // namespace sim_tool
