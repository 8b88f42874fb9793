// A rule by which the PC answers a frame of the module: when frame `when` arrives (its check
// not bad, or whatever its check), frame `send` goes out `delayMs` after its last byte.
#pragma once

#include <cstdint>

#include "line/line_item.h"

namespace vorn::line {

struct ReplyRule {
    bool on = true;
    int when = 0;           // a frame the module sends (0..63)
    bool anyCheck = false;  // false: not when its check was judged bad
    int send = 0;           // the frame sent in reply (0..63)
    std::uint32_t delayMs = 0;
    std::uint64_t fired = 0;
};

// Whether the rule answers the item (a received whole frame).
bool answers(const ReplyRule& rule, const LineItem& li);

}  // namespace vorn::line
