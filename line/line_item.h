// One item of the line's timeline: a frame, an unknown run or an incomplete frame of the frame
// decoder, with its direction and the times of its first and last byte on the line.
#pragma once

#include <cstdint>
#include <optional>

#include "frames/frame_decoder.h"

namespace vorn::line {

// out: sent by the PC (what the module receives); in: received by the PC (what it sends).
enum class Way : std::uint8_t { out, in };

// "out", "in".
const char* wayText(Way way);

struct LineItem {
    Way way = Way::in;
    frames::Item item;  // its offset counts the bytes of its direction
    // Microseconds since Start at which its first and its last byte were whole on the line:
    // for received bytes the read that brought them, for sent ones when they had gone out at
    // the line's rate.
    std::int64_t firstUs = 0;
    std::int64_t lastUs = 0;
    int sentAs = -1;  // out: the frame it was sent as; -1 for bytes sent as they stand
};

// The response time of an item that follows one of the other direction: from the other's last
// byte to this one's first. Nothing when the one before is of the same direction or still on
// the line when this one began.
std::optional<std::int64_t> responseUs(const LineItem* before, const LineItem& item);
// The same of an item of direction `way` beginning at firstUs after one ending at beforeLastUs.
std::optional<std::int64_t> responseUs(Way beforeWay, std::int64_t beforeLastUs, Way way,
                                       std::int64_t firstUs);
// The item's msFirst and msLast (ms since Start, as the frame decoder's items carry them) from
// its microseconds.
void stampMs(LineItem& li);

}  // namespace vorn::line
