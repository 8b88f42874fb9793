/*
 * Runs the flash and mode transfers through the link's general block exchange by filling its
 * option records with the current port, the given slot and area, and the flash-specific limits.
 */
#include "flash/flash_blocks.h"

#include <algorithm>

#include "link/block_receive.h"
#include "link/block_send.h"
#include "link/connection.h"
#include "link/link_coding.h"
#include "link/link_target.h"

namespace vorn {

bool sendFlashBlocks(ui::Window& owner, int slot, int areaCode, const std::uint8_t* data, std::uint16_t count,
                     bool showProgress) {
    BlockSendOptions o;
    o.port = linkPort();
    o.slot = slot;
    o.areaCode = areaCode;
    o.expectedTotal = count;
    o.answerLimitMs = flashResponseTimeLimitMs;
    // The options start with progress set; emptying it is what suppresses the dialog.
    if (!showProgress) o.progress.reset();
    return sendBlockData(owner, o, std::span(data, count));
}

std::size_t receiveFlashBlocks(ui::Window& owner, int slot, int areaCode,
                               std::span<std::uint8_t> destination) {
    BlockReceiveOptions o;
    o.port = linkPort();
    o.slot = slot;
    o.areaCode = areaCode;
    // This bound is what lets the copy below fit, since a longer reply comes back as a failure.
    o.capacity = destination.size();
    o.total = ExpectedTotal::firstBlock;
    o.naks = NakReader::flashReceive;
    o.errorCaption = "Response Error";
    const auto received = receiveBlockData(owner, o);
    if (!received) return 0;
    std::fill(destination.begin(), destination.end(), std::uint8_t{0});
    std::copy(received->data.begin(), received->data.end(), destination.begin());
    return isBasicArea(areaCode) ? 30 : received->firstBlockCount;
}

}  // namespace vorn
