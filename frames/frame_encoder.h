// The wire bytes of a frame with given array values: what vorn-sim sends as traffic and what the
// tests decode, the check computed by the same table the decoder judges with.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "frames/frame_wire.h"

namespace vorn::frames {

// The frame on the wire: header, segments (the arrays' elements from `arrays`, one list per
// array segment in order, 0 for an element a list does not hold), the tail with the check its
// rule gives (00 for a rule that is not computed). With wrongCheck the check is one more than
// that, so that it is judged bad.
std::vector<std::uint8_t> encodeFrame(const FrameWire& f, std::span<const std::vector<std::uint8_t>> arrays,
                                      bool wrongCheck = false);

}  // namespace vorn::frames
