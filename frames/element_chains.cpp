/*
 * Finds the boundary list a walk can share, or starts one over the chain not used last. The
 * reference returned holds only until the next call, which may move the slots or overwrite the
 * chain.
 */
#include "frames/element_chains.h"

#include <algorithm>

namespace vorn::frames {
namespace {

// Boundaries the position has passed are dropped once they are this many and most of the chain.
constexpr std::size_t dropAfter = 1024;

void dropBefore(ElementChain& c, std::size_t from) {
    const auto passed = std::lower_bound(c.at.begin(), c.at.end(), from);
    const auto n = static_cast<std::size_t>(passed - c.at.begin());
    // The erase then moves fewer boundaries than it drops: of 3000, 1400 passed stay, 1501 go.
    if (n >= dropAfter && 2 * n > c.at.size()) c.at.erase(c.at.begin(), passed);
}

}  // namespace

ElementChain& ElementChains::holding(std::uint16_t kind, std::optional<std::uint8_t> controlChar,
                                     std::size_t at, std::size_t from, std::size_t& index) {
    auto slot = std::find_if(slots_.begin(), slots_.end(),
                             [&](const Slot& s) { return s.kind == kind && s.controlChar == controlChar; });
    if (slot == slots_.end()) {
        slots_.push_back(Slot{kind, controlChar, {}, 0});
        slot = slots_.end() - 1;
    }
    for (std::size_t k = 0; k < slot->chains.size(); ++k) {
        ElementChain& c = slot->chains[k];
        if (c.at.empty() || at < c.at.front() || at > c.at.back()) continue;
        // Must precede the search, since erasing shifts the index reported.
        dropBefore(c, from);
        const auto it = std::lower_bound(c.at.begin(), c.at.end(), at);
        // Between two boundaries is no match: a chain at 10, 12, 14 does not hold 11.
        if (it == c.at.end() || *it != at) continue;
        index = static_cast<std::size_t>(it - c.at.begin());
        slot->older = static_cast<std::uint8_t>(1 - k);
        return c;
    }
    ElementChain& fresh = slot->chains[slot->older];
    slot->older = static_cast<std::uint8_t>(1 - slot->older);
    fresh.at.assign(1, at);
    // Clears the replaced chain's ending, so that the caller reads on from at.
    fresh.end = Fit::whole;
    fresh.endPos = 0;
    index = 0;
    return fresh;
}

}  // namespace vorn::frames
