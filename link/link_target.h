// The slot, channel and option that the Read, Write and Run/Stop dialogs remember between
// openings, and the data areas of the module.
#pragma once

#include "link/link_state.h"

namespace vorn {

// Data areas: basic parameters and frame data of the RS-232C side (11, 22) and of the RS-422
// side (33, 44).
constexpr int basicArea232 = 11;
constexpr int frameArea232 = 22;
constexpr int basicArea422 = 33;
constexpr int frameArea422 = 44;

constexpr bool isBasicArea(int areaCode) { return areaCode == basicArea232 || areaCode == basicArea422; }
constexpr int basicAreaFor(Side side) { return side == Side::rs232 ? basicArea232 : basicArea422; }
constexpr int frameAreaFor(Side side) { return side == Side::rs232 ? frameArea232 : frameArea422; }
// The sub-command that replaces a block request after Cancel.
constexpr char abortLetter(int areaCode) { return isBasicArea(areaCode) ? ')' : '*'; }

}  // namespace vorn
