// Array values by the data area they belong to. A designator names the area: in numbered mode
// ("SD1", "SD2", ...) each array of a frame has an area of its own and takes its elements from
// the area's first; in same-name mode (every array "SD1.") the arrays take consecutive elements
// of the one area, in segment order. The module keeps a frame's received values in its RD areas
// and sends its SD areas; the PC side fills the same areas to send a frame.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frames/frame_decoder.h"
#include "frames/frame_wire.h"

namespace vorn::frames {

// Elements by area name ("RD1", "SD2").
using AreaValues = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;

// The area a designator names: the designator without the '.' of same-name mode.
std::string_view areaOf(std::string_view designator);

// Each array segment's elements, in segment order, from the areas (0 for an element an area does
// not hold), as encodeFrame takes them.
std::vector<std::vector<std::uint8_t>> arraysFromAreas(const FrameWire& f, const AreaValues& areas);

// A decoded frame's array values written into the areas its designators name; an area grows to
// hold them and keeps its other elements.
void storeArrays(std::span<const SegmentValue> segments, AreaValues& areas);

// The areas of the frame's arrays, in segment order, each once ("RD1", "RD2").
std::vector<std::string> areasOf(const FrameWire& f);
// How many elements the frame takes from the area (the sum of its arrays' sizes there; 0 for an
// area the frame does not name).
std::size_t elementsIn(const FrameWire& f, std::string_view area);

}  // namespace vorn::frames
