/*
 * Fetches a data area by asking for one block after another until an answer says that no more
 * follow. Each pass pumps messages, sends a request, waits for the answer, and appends its decoded
 * bytes before verifying the block's check. Any failure returns nothing, so the caller gets either
 * the whole area or none of it. receiveBlocks() builds on this and touches workImage only after
 * the last block has arrived.
 */
#include "link/block_receive.h"

#include <new>

#include "document/frame_image.h"
#include "link/block_requests.h"
#include "link/connection.h"
#include "link/link_reports.h"
#include "link/link_target.h"
#include "link/received_document.h"

namespace vorn {
namespace {

// The first word of the data; bytes a short first block did not bring count 0.
unsigned headWord(const std::vector<std::uint8_t>& data) {
    const auto at = [&](std::size_t i) { return i < data.size() ? data[i] : std::uint8_t{0}; };
    return wordFromBytes(at(0), at(1));
}

}  // namespace

std::optional<ReceivedBlocks> receiveBlockData(ui::Window& owner, const BlockReceiveOptions& o) {
    // ACK, 7 characters, 60 data bytes, the check and EOT.
    ResponseBuffer r(ResponseBuffer::blockCapacity);
    ReceivedBlocks received;
    try {
        // Room for the full capacity is taken before the first request, so a lack of memory is
        // reported with nothing yet asked of the module, and the appends below never reallocate.
        received.data.reserve(o.capacity);
    } catch (const std::bad_alloc&) {
        inform(owner, "Insufficient Memory.", "System Error");
        return std::nullopt;
    }
    bool cancelRequested = false;
    ProgressDialog progress(&owner, cancelRequested, o.progress);
    // For the other areas the total stays 0 until the first block has arrived and can tell it.
    unsigned expected = isBasicArea(o.areaCode) ? 30u : 0u;
    std::uint8_t block = 0;
    bool more = true;
    bool first = true;
    while (more) {
        // Cancel takes effect here: the dialog holds a reference to cancelRequested, and the
        // letter of the next request is chosen from it right after.
        ui::pumpMessages();
        const char sub = cancelRequested ? abortLetter(o.areaCode) : '4';
        o.port.sendRequest(blockReadBody(sub, o.slot, o.areaCode, block));
        // Stepped before the wait, so an abort request sent on a stop carries the number after the
        // block just asked for: 99 is followed by 0.
        block = nextBlockNumber(block);
        // The request just sent was then the abort, and no answer to it is awaited.
        if (cancelRequested) return std::nullopt;
        if (!o.port.awaitResponse(r, o.answerLimitMs)) {
            // A stop during the wait ends the transfer as Cancel does: with the abort request.
            if (comm::stopRequested()) {
                o.port.sendRequest(blockReadBody(abortLetter(o.areaCode), o.slot, o.areaCode, block));
                return std::nullopt;
            }
            reportTimeOut(owner);
            return std::nullopt;
        }
        if (r[0] == NAK) {
            inform(owner, nakText(o.naks, r), "Response NAK");
            return std::nullopt;
        }
        if (r[0] != ACK) {
            inform(owner, "Unknown Response", o.errorCaption);
            return std::nullopt;
        }
        more = moduleHexPair(r[2], r[3]) != 0;
        // The subtraction in the test below cannot wrap, because each earlier block passed the
        // same test. With a capacity of 100 and 60 bytes stored, a block of 40 still fits and one
        // of 41 is refused.
        const std::size_t n = moduleHexPairAnyCase(r[6], r[7]);
        // The answer buffer holds 60 data bytes, the destination its capacity.
        if (n > maxBlockBytes || n > o.capacity - received.data.size()) {
            inform(owner, "Received data are invalid.", "Communication Error");
            return std::nullopt;
        }
        // Each data byte is two characters starting at r[8], so a full block of 60 ends at r[127].
        for (std::size_t i = 0; i < n; ++i)
            received.data.push_back(moduleHexPair(r[8 + 2 * i], r[9 + 2 * i]));
        if (first) {
            received.firstBlockCount = n;
            if (!isBasicArea(o.areaCode))
                expected =
                    o.total == ExpectedTotal::firstBlock ? static_cast<unsigned>(n) : headWord(received.data);
            first = false;
        }
        progress.showPercentage(static_cast<unsigned>(received.data.size()), expected);
        // The block's bytes are already in received.data at this point; returning nothing on a
        // mismatch discards them together with the blocks before.
        if (!blockAnswerSumMatches(r, n)) {
            inform(owner, "BCC is incorrect. ", o.errorCaption);
            return std::nullopt;
        }
    }
    return received;
}

bool receiveBlocks(ui::Window& owner, int slot, int areaCode) {
    BlockReceiveOptions o;
    o.port = linkPort();
    o.slot = slot;
    o.areaCode = areaCode;
    // The received bytes are gathered apart from workImage and may be at most as many as the whole
    // image.
    o.capacity = sizeof(FrameFileImage);
    const auto received = receiveBlockData(owner, o);
    if (!received) return false;
    if (!unpackReceived(*workImage, received->data.data(), received->data.size(), areaCode)) {
        inform(owner, "Received data are invalid.", "Communication Error");
        return false;
    }
    return true;
}

}  // namespace vorn
