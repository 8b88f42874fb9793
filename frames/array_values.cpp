/*
 * Lays a frame's array segments over named areas, to gather the values to send and to store
 * decoded ones back. Both directions keep a running offset per area name, so arrays that share a
 * name follow one another and an array with a name of its own starts at 0. The offsets last for
 * one call, so each frame begins again at the front of its areas.
 */
#include "frames/array_values.h"

#include <algorithm>

#include "document/segment_kind.h"

namespace vorn::frames {
namespace {

// Walks the array segments with the first element each takes from its area.
template <class Visit>
void eachArray(const FrameWire& f, Visit visit) {
    std::map<std::string, std::size_t, std::less<>> next;
    for (const WireSegment& s : f.segments) {
        if (!isArrayKind(s.kind)) continue;
        // A name met for the first time starts at 0: arrays of 3 and 2 elements both named "SD1."
        // get 0 and 3.
        std::size_t& from = next[std::string(areaOf(s.designator))];
        visit(s, areaOf(s.designator), from);
        from += s.size;
    }
}

}  // namespace

// The result views the caller's characters and must not outlive them.
std::string_view areaOf(std::string_view designator) {
    if (!designator.empty() && designator.back() == '.') designator.remove_suffix(1);
    return designator;
}

std::vector<std::vector<std::uint8_t>> arraysFromAreas(const FrameWire& f, const AreaValues& areas) {
    std::vector<std::vector<std::uint8_t>> arrays;
    eachArray(f, [&](const WireSegment& s, std::string_view area, std::size_t from) {
        std::vector<std::uint8_t> values(s.size, 0);
        if (const auto a = areas.find(area); a != areas.end())
            for (std::size_t k = 0; k < s.size && from + k < a->second.size(); ++k)
                values[k] = a->second[from + k];
        arrays.push_back(std::move(values));
    });
    return arrays;
}

// Counts as eachArray does, but by the values given, so the segments must come in frame order.
void storeArrays(std::span<const SegmentValue> segments, AreaValues& areas) {
    std::map<std::string, std::size_t, std::less<>> next;
    for (const SegmentValue& s : segments) {
        if (!isArrayKind(s.kind)) continue;
        const std::string area(areaOf(s.designator));
        std::size_t& from = next[area];
        std::vector<std::uint8_t>& values = areas[area];
        // Resized before the copy, which needs the room, and never shrunk.
        if (values.size() < from + s.values.size()) values.resize(from + s.values.size(), 0);
        std::copy(s.values.begin(), s.values.end(), values.begin() + static_cast<std::ptrdiff_t>(from));
        from += s.values.size();
    }
}

std::vector<std::string> areasOf(const FrameWire& f) {
    std::vector<std::string> names;
    eachArray(f, [&](const WireSegment&, std::string_view area, std::size_t) {
        // The linear search keeps the order of first appearance.
        if (std::find(names.begin(), names.end(), area) == names.end()) names.emplace_back(area);
    });
    return names;
}

std::size_t elementsIn(const FrameWire& f, std::string_view area) {
    std::size_t n = 0;
    eachArray(f, [&](const WireSegment& s, std::string_view a, std::size_t) {
        if (a == area) n += s.size;
    });
    return n;
}

}  // namespace vorn::frames
