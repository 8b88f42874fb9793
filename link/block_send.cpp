#include "link/block_send.h"

#include <algorithm>
#include <span>

#include "document/frame_image.h"
#include "link/block_requests.h"
#include "link/link_coding.h"
#include "link/link_target.h"
#include "link/progress_dialog.h"

namespace vorn {

bool sendBlocks(ui::Window& owner, int slot, int areaCode, const std::uint8_t* data, std::size_t count) {
    bool cancelRequested = false;
    ResponseBuffer response(ResponseBuffer::shortCapacity);
    ProgressDialog progress(&owner, cancelRequested, "Sending", "Sending Data......");
    const unsigned expected = isBasicArea(areaCode) ? 30u : unsigned{workImage->basic.frameDataLength};
    unsigned sent = 0;
    std::uint8_t block = 0;
    std::size_t position = 0;
    std::size_t remaining = count;
    while (remaining > 0) {
        // The one moment per block at which Cancel is seen and windows repaint.
        ui::pumpMessages();
        const std::size_t n = std::min<std::size_t>(remaining, maxBlockBytes);
        const bool more = remaining > maxBlockBytes;
        const char sub = cancelRequested ? abortLetter(areaCode) : '2';
        sendRequest(blockWriteBody(sub, slot, areaCode, more, block, std::span(data + position, n)));
        position += n;
        remaining -= n;
        sent += static_cast<unsigned>(n);
        block = nextBlockNumber(block);
        // The module answers an abort request with nothing, so nothing is awaited.
        if (cancelRequested) return false;
        progress.showPercentage(sent, expected);
        response.clear();
        if (!awaitResponse(response)) {
            reportTimeOut(owner);
            return false;
        }
        if (!finishShortExchange(owner, response, 'z')) return false;
    }
    return true;
}

}  // namespace vorn
