#include "link/link_target.h"

namespace vorn {

LinkTarget readTarget{0, 232, 1};
LinkTarget writeTarget{0, 232, 1};
LinkTarget runStopTarget{0, 232, 1};

void resetLinkTargets() {
    readTarget = writeTarget = runStopTarget = LinkTarget{0, 232, 1};
}

}  // namespace vorn
