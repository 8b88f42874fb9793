// What crossed the line, as the PC saw it: the bytes of one read, the bytes of one send, or the
// moment the line went quiet with received bytes still waiting to become an item. The line log
// is a list of these; replaying it gives the same timeline.
#pragma once

#include <cstdint>
#include <vector>

#include "line/line_item.h"

namespace vorn::line {

struct LineChunk {
    Way way = Way::in;
    // Microseconds since Start. Received bytes: when the read brought them (both the same).
    // Sent bytes: when the first and the last character had gone out at the line's rate.
    std::int64_t us = 0;
    std::int64_t usLast = 0;
    // Received: none means the line went quiet, what waited is cut short there.
    std::vector<std::uint8_t> bytes;
    int sentAs = -1;  // sent: the frame (0..63) they were sent as, -1 for bytes as they stand
};

}  // namespace vorn::line
