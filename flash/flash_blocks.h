// The block exchanges of the flash and mode commands: the block transmission and reception of
// the link with the flash commands' own limits, percentages and messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/ui/ui.h"

namespace vorn {

// Sends count bytes into the area in blocks of 60, each answer awaited for up to 15,000 ms; the
// percentage counts against count. The progress dialog (and with it Cancel) only when
// showProgress; messages are pumped before every block either way. True when every block was
// acknowledged; otherwise the message has been shown (none after Cancel).
bool sendFlashBlocks(ui::Window& owner, int slot, int areaCode, const std::uint8_t* data, std::uint16_t count,
                     bool showProgress);

// Reads the area from the module into destination, whose size is all it may hold; the bytes
// after the reply are zero. On success: 30 for the basic-parameter areas, else the data bytes
// of the first block (0 when it was empty). 0 after a failure, with its message (none after
// Cancel) and destination as it was. A reply longer than destination is refused with
// "Received data are invalid." ("Communication Error"); a negative answer is reported from the
// full table ("Response NAK"), an unknown answer and a wrong check with the caption
// "Response Error".
std::size_t receiveFlashBlocks(ui::Window& owner, int slot, int areaCode,
                               std::span<std::uint8_t> destination);

}  // namespace vorn
