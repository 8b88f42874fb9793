// The slot, channel and option that the Read, Write and Run/Stop dialogs remember between
// openings, and the data areas of the module.
#pragma once

#include <cstdint>

namespace vorn {

struct LinkTarget {
    std::uint16_t slot;
    std::uint16_t side;    // 232 RS-232C, 422 RS-422
    std::uint16_t option;  // 1 basic parameters, 2 frames, 3 all
};

extern LinkTarget readTarget;
extern LinkTarget writeTarget;
extern LinkTarget runStopTarget;
// Back to slot 0, side 232, option 1 (tests).
void resetLinkTargets();

// Data areas: basic parameters and frame data of the RS-232C side (11, 22) and of the RS-422
// side (33, 44).
constexpr int basicArea232 = 11;
constexpr int frameArea232 = 22;
constexpr int basicArea422 = 33;
constexpr int frameArea422 = 44;

constexpr bool isBasicArea(int areaCode) { return areaCode == basicArea232 || areaCode == basicArea422; }
constexpr int basicAreaFor(std::uint16_t side) { return side == 232 ? basicArea232 : basicArea422; }
constexpr int frameAreaFor(std::uint16_t side) { return side == 232 ? frameArea232 : frameArea422; }
// The sub-command that replaces a block request after Cancel.
constexpr char abortLetter(int areaCode) { return isBasicArea(areaCode) ? ')' : '*'; }

}  // namespace vorn
