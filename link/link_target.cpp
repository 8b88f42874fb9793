/*
 * Starts the three dialog targets at slot 0, RS-232C and option 1, and resets them together.
 */
#include "link/link_target.h"

namespace vorn {

LinkTarget readTarget{0, Side::rs232, 1};
LinkTarget writeTarget{0, Side::rs232, 1};
LinkTarget runStopTarget{0, Side::rs232, 1};

void resetLinkTargets() { readTarget = writeTarget = runStopTarget = LinkTarget{0, Side::rs232, 1}; }

}  // namespace vorn
