// Sends a byte array into one data area of the module, in acknowledged blocks of 60 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ui/ui.h"

namespace vorn {

// True when every block was acknowledged. False after a message, or silently after Cancel
// (an abort request then replaces the next block).
bool sendBlocks(ui::Window& owner, int slot, int areaCode, const std::uint8_t* data, std::size_t count);

}  // namespace vorn
