// The serial line between the PC and a module's channel, as the PC's port is set up for it, and
// how long a character takes on it.
#pragma once

#include <string>

namespace vorn::line {

struct LineSettings {
    std::string device;  // what opens: a device path, a pseudo-terminal, a link to one
    int baud = 38400;
    char parity = 'n';  // 'n' none, 'e' even, 'o' odd
    int dataBits = 8;
    int stopBits = 1;
};

// The bits of one character: a start bit, the data bits, a parity bit when there is parity, the
// stop bits (10 at 8N1). The simulated module paces its channel lines by the same count.
int bitsPerCharacter(const LineSettings& s);
// How long one character takes at the line's rate, in microseconds.
double characterUs(const LineSettings& s);

// "38400 8N1"
std::string settingsText(const LineSettings& s);

}  // namespace vorn::line
