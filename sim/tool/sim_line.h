// The line vorn-sim serves: a new pseudo-terminal (its terminal side held open, optionally a
// symbolic link to it) or a serial device, non-blocking and raw.
#pragma once

#include <string>

#include "sim/tool/sim_options.h"

namespace sim_tool {

struct SimLine {
    int fd = -1;          // the side vorn-sim reads and writes
    int terminalFd = -1;  // a pseudo-terminal's other side, held open
    std::string path;     // what the editor opens
    std::string link;     // the symbolic link made to it, removed at close
};

// Opens the line the options ask for; a failure ends the program with its message.
SimLine openLine(const SimOptions& options);
void closeLine(SimLine& line);

}  // namespace sim_tool
