#include "link/block_receive.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "link/block_requests.h"
#include "link/link_coding.h"
#include "link/link_target.h"
#include "link/progress_dialog.h"

namespace vorn {
namespace {

constexpr std::size_t receiveCapacity = sizeof(FrameFileImage);

const char* receptionNakText(const ResponseBuffer& r) {
    switch (hexPairValue(r[1], r[2])) {
    case 0x01: return "Error Message 0x01 occured ";
    case 0x02: return "Error Message 0x02 occured ";
    case 0x03: return "Error Message 0x03 occured ";
    case 0xDC: return "Invalid Slot Number!";
    default: return r[5] == EOT ? "NAK occured !!" : "EOT : No response !!";
    }
}

// A cursor over received bytes that refuses to read past them.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool take(void* out, std::size_t n) {
        if (n > size_ - pos_) return false;
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    template <class T>
    bool take(T& field) {
        return take(&field, sizeof field);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

bool unpackFrames(FrameFileImage& image, Reader& in) {
    le16 length, count;
    if (!in.take(length) || !in.take(count) || count > frameCountMax) return false;
    image.basic.frameDataLength = length;
    image.basic.frameCount = count;
    for (int j = 0; j < count; ++j) {
        FrameRecord& f = image.frames[j];
        if (!in.take(f.txRx) || !in.take(f.nextFrameOffset) || !in.take(f.frameName) || !in.take(f.header) ||
            !in.take(f.segmentCount) || !in.take(f.arrayCount) || f.segmentCount > segmentsPerFrame)
            return false;
        for (int i = 0; i < f.segmentCount; ++i) {
            le16 h;
            if (!in.take(h) || h >= segmentsPerFrame) return false;
            SegmentDef& s = f.segments[h];
            s.segIndex = h;
            if (!in.take(s.segKind) || !in.take(s.segData) || !in.take(s.segSize)) return false;
        }
        if (!in.take(f.tail) || !in.take(f.bcc) || !in.take(f.immediateResponse)) return false;
    }
    return true;
}

}  // namespace

void clearReceiveTarget(FrameFileImage& image, int areaCode) {
    if (isBasicArea(areaCode)) return;  // all 30 bytes are replaced
    image.basic.frameDataLength = 0;
    image.basic.frameCount = 0;
    for (FrameRecord& f : image.frames) {
        f.txRx = 0;
        f.nextFrameOffset = 0;
        f.frameName[0] = '\0';
        f.header[0] = listEnd;
        f.segmentCount = 0;
        f.arrayCount = 0;
        for (SegmentDef& s : f.segments) {
            s.segIndex = unusedSegIndex;
            s.segKind = 0;
            s.segData[0] = '\0';
            s.segSize = 0;
        }
        f.tail[0] = listEnd;
        f.bcc.bccRule = 1;
        f.immediateResponse[0] = '\0';
    }
}

bool unpackReceived(FrameFileImage& image, const std::uint8_t* data, std::size_t size, int areaCode) {
    if (isBasicArea(areaCode)) {
        if (size < basicBlockSize) return false;
        std::memcpy(reinterpret_cast<std::uint8_t*>(&image) + basicBlockOffset, data, basicBlockSize);
        return true;
    }
    // Built on a copy, so a malformed answer leaves the image as it was.
    auto next = std::make_unique<FrameFileImage>(image);
    clearReceiveTarget(*next, areaCode);
    Reader in(data, size);
    if (!unpackFrames(*next, in)) return false;
    image = *next;
    return true;
}

bool receiveBlocks(ui::Window& owner, int slot, int areaCode) {
    // ACK, 7 characters, 60 data bytes, the check and EOT.
    ResponseBuffer r(ResponseBuffer::blockCapacity);
    std::unique_ptr<std::uint8_t[]> received(new (std::nothrow) std::uint8_t[receiveCapacity]());
    if (!received) {
        inform(owner, "Insufficient Memory.", "System Error");
        return false;
    }
    bool cancelRequested = false;
    ProgressDialog progress(&owner, cancelRequested, "Receiving", "Receiving Data......");
    unsigned expected = isBasicArea(areaCode) ? 30u : 0u;
    std::size_t total = 0;
    std::uint8_t block = 0;
    bool more = true;
    bool first = true;
    while (more) {
        ui::pumpMessages();
        const char sub = cancelRequested ? abortLetter(areaCode) : '4';
        sendRequest(blockReadBody(sub, slot, areaCode, block));
        block = nextBlockNumber(block);
        if (cancelRequested) return false;
        if (!awaitResponse(r)) {
            reportTimeOut(owner);
            return false;
        }
        if (r[0] == NAK) {
            inform(owner, receptionNakText(r), "Response NAK");
            return false;
        }
        if (r[0] != ACK) {
            inform(owner, "Unknown Response", "Communication Error");
            return false;
        }
        more = hexPairValue(r[2], r[3]) != 0;
        const std::size_t n = hexPairValueAnyCase(r[6], r[7]);
        // The answer buffer holds 60 data bytes, the receive buffer one whole document.
        if (n > maxBlockBytes || n > receiveCapacity - total) {
            inform(owner, "Received data are invalid.", "Communication Error");
            return false;
        }
        for (std::size_t i = 0; i < n; ++i)
            received[total + i] = hexPairValue(r[8 + 2 * i], r[9 + 2 * i]);
        total += n;
        if (first && !isBasicArea(areaCode)) expected = wordFromBytes(received[0], received[1]);
        first = false;
        progress.showPercentage(static_cast<unsigned>(total), expected);
        unsigned sum = 0;
        for (std::size_t i = 1; i <= 7 + 2 * n; ++i) sum += r[i];
        if ((sum & 0xFF) != hexPairValue(r[8 + 2 * n], r[9 + 2 * n])) {
            inform(owner, "BCC is incorrect. ", "Communication Error");
            return false;
        }
        r.clear();
    }
    if (!unpackReceived(*workImage, received.get(), total, areaCode)) {
        inform(owner, "Received data are invalid.", "Communication Error");
        return false;
    }
    return true;
}

}  // namespace vorn
