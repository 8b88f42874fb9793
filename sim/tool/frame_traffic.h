// Frame traffic for the monitors: the frames of a document's direction one after the other,
// their arrays' elements counting up (00, 01, .. FF, 00, .. across the whole traffic), their
// checks computed by the frame decoder's own table. Deterministically, now and then: every 7th
// frame carries a wrong check, every 11th is cut short (its first half only) and every 13th is
// followed by three stray bytes, so that every verdict and an unknown run can be seen.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "frames/frame_wire.h"

namespace sim_tool {

class FrameTraffic {
public:
    explicit FrameTraffic(std::vector<vorn::frames::FrameWire> frames) : frames_(std::move(frames)) {}

    // Appends the next frame of the traffic (and any stray bytes after it).
    void appendNext(std::deque<std::uint8_t>& out);
    // Byte k of the endless traffic, for any k from the first not forgotten on.
    std::uint8_t byteAt(std::size_t k);
    // The bytes before k are not asked for again: a write that went in part asks again for
    // those it did not take.
    void forgetBefore(std::size_t k);

private:
    std::vector<vorn::frames::FrameWire> frames_;
    std::size_t sent_ = 0;      // frames made so far
    std::uint8_t element_ = 0;  // the next array element's value
    std::deque<std::uint8_t> ahead_;
    std::size_t aheadFrom_ = 0;  // the index of ahead_'s first byte
};

// The frames of the direction in the frame file at path; the program ends with a message when
// the file cannot be read or holds no such frame.
std::vector<vorn::frames::FrameWire> trafficFrames(const std::string& option, const std::string& path,
                                                   vorn::frames::Direction direction);

}  // namespace sim_tool
