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
// A new pseudo-terminal, and linkPath (unless empty) a symbolic link to it: an existing link
// there is replaced, anything else refused. A failure ends the program with its message.
SimLine openPseudoTerminal(const std::string& linkPath);
// The pseudo-terminal's speed for the rate, where the terminal interface has one (for the eye
// only: a pseudo-terminal carries bytes at any speed).
void setTerminalSpeed(const SimLine& line, long baud);
void closeLine(SimLine& line);

}  // namespace sim_tool
