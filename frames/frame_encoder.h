// The wire bytes of a frame with given array values: what vorn-sim sends as traffic and what the
// tests decode, the check computed by the same table the decoder judges with.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frames/frame_wire.h"

namespace vorn::frames {

// The frame on the wire: header, segments (the arrays' elements from `arrays`, one list per
// array segment in order, 0 for an element a list does not hold), the tail with the check its
// rule gives (00 for a rule that is not computed). With wrongCheck the check is one more than
// that, so that it is judged bad.
std::vector<std::uint8_t> encodeFrame(const FrameWire& f, std::span<const std::vector<std::uint8_t>> arrays,
                                      bool wrongCheck = false);

// A frame to send with what its check became.
struct EncodedFrame {
    std::vector<std::uint8_t> bytes;
    std::optional<std::uint8_t> computed;  // what the rule gives; nothing where it is not computed
    std::string formula;                   // how, in words (or why not); empty without a check place
    std::optional<std::uint8_t> sent;      // the value in the check places; nothing without one
};

// The frame on the wire with the check its rule gives, or with `check` in its check places
// instead when one is given (a rule we do not compute, or a wrong check on purpose). A rule that
// is not computed and no value given puts 00 there.
EncodedFrame encodeFrameWithCheck(const FrameWire& f, std::span<const std::vector<std::uint8_t>> arrays,
                                  std::optional<std::uint8_t> check);

}  // namespace vorn::frames
