// What the monitors' set-up dialogs choose: the receive monitor's slot and channel, the send
// monitor's line settings.
#pragma once

#include <cstdint>

#include "document/frame_image.h"

namespace vorn {

struct MonitorGateParams {
    std::uint16_t slot;
    Side side;
};

struct MonitorLineParams {
    std::uint8_t baudIndex;
    std::uint8_t stopBitsIndex;
    std::uint8_t parityIndex;
    std::uint8_t dataBitsIndex;
};

}  // namespace vorn
