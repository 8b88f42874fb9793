#include "link/block_send.h"

#include <algorithm>

#include "document/frame_image.h"
#include "link/block_requests.h"
#include "link/connection.h"
#include "link/link_reports.h"
#include "link/link_target.h"

namespace vorn {

bool sendBlockData(ui::Window& owner, const BlockSendOptions& o, std::span<const std::uint8_t> data) {
    bool cancelRequested = false;
    ResponseBuffer response(ResponseBuffer::shortCapacity);
    std::optional<ProgressDialog> progress;
    if (o.progress) progress.emplace(&owner, cancelRequested, *o.progress);
    unsigned sent = 0;
    std::uint8_t block = 0;
    std::size_t position = 0;
    std::size_t remaining = data.size();
    while (remaining > 0) {
        // The one moment per block at which Cancel is seen and windows repaint.
        ui::pumpMessages();
        const std::size_t n = std::min<std::size_t>(remaining, maxBlockBytes);
        const bool more = remaining > maxBlockBytes;
        const char sub = cancelRequested ? abortLetter(o.areaCode) : '2';
        o.port.sendRequest(blockWriteBody(sub, o.slot, o.areaCode, more, block, data.subspan(position, n)));
        position += n;
        remaining -= n;
        sent += static_cast<unsigned>(n);
        block = nextBlockNumber(block);
        // The module answers an abort request with nothing, so nothing is awaited.
        if (cancelRequested) return false;
        if (progress) progress->showPercentage(sent, o.expectedTotal);
        if (!o.port.awaitResponse(response, o.answerLimitMs)) {
            // A stop during the wait ends the transfer as Cancel does: the next block's request
            // goes as the abort request.
            if (comm::stopRequested()) {
                const std::size_t next = std::min<std::size_t>(remaining, maxBlockBytes);
                o.port.sendRequest(blockWriteBody(abortLetter(o.areaCode), o.slot, o.areaCode,
                                                  remaining > maxBlockBytes, block,
                                                  data.subspan(position, next)));
                return false;
            }
            reportTimeOut(owner);
            return false;
        }
        if (!finishShortExchange(owner, response, 'z')) return false;
    }
    return true;
}

bool sendBlocks(ui::Window& owner, int slot, int areaCode, const std::uint8_t* data, std::size_t count) {
    BlockSendOptions o;
    o.port = linkPort();
    o.slot = slot;
    o.areaCode = areaCode;
    o.expectedTotal = isBasicArea(areaCode) ? 30u : unsigned{workImage->basic.frameDataLength};
    return sendBlockData(owner, o, std::span(data, count));
}

}  // namespace vorn
