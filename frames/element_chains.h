// Where the elements of an array lie, kept across the positions the decoder tries. An array
// read element by element (converted elements, or raw ones with the control character doubled)
// has its next element decided by the bytes alone, from any boundary on, whatever the frame:
// so the boundaries found from one start are those of every start on them. Positions one or two
// apart then ask for chains that are the same but for their first element, and each walk adds
// an element or two where it would read a whole array again. One set of chains a scan of the
// decoder (the bytes must not change under them), two chains for each kind of array and control
// character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorn::frames {

// How an array, a frame or a step of it lies over the bytes from a position: all of it there,
// not there, or there as far as the bytes go (the rest may still come).
enum class Fit : std::uint8_t { none, whole, cut };

struct ElementChain {
    std::vector<std::size_t> at;  // the boundaries found, ascending: at[0] a first element's start
    Fit end = Fit::whole;         // whole: not read past at.back() yet; none or cut: the element there
    std::size_t endPos = 0;       // where the element after at.back() failed or was cut
};

class ElementChains {
public:
    void clear() { slots_.clear(); }
    // The chain of arrays of this kind and control character that holds the boundary at, and at's
    // index in it; a new chain from at when none does. Boundaries before `from` are never asked
    // for again (the decoder's position only goes forward within a scan).
    ElementChain& holding(std::uint16_t kind, std::optional<std::uint8_t> controlChar, std::size_t at,
                          std::size_t from, std::size_t& index);

private:
    struct Slot {
        std::uint16_t kind = 0;
        std::optional<std::uint8_t> controlChar;
        std::array<ElementChain, 2> chains;
        std::uint8_t older = 0;  // the chain a new one replaces
    };
    std::vector<Slot> slots_;
};

}  // namespace vorn::frames
