/*
 * Turns the bytes of a download image back into frame records. unpackDownloadImage clears a copy
 * of the document, unpackFrames fills that copy through a Reader, and the copy goes back into the
 * caller's image only after the last read has succeeded. Basic parameters other than the length
 * and the count pass through unchanged.
 */
#include "document/download_unpack.h"

#include <cstring>
#include <memory>

namespace vorn {
namespace {

// A cursor over the bytes that refuses to read past them.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
    bool take(void* out, std::size_t n) {
        // pos_ never passes the size, so this subtraction cannot wrap, whereas pos_ + n could.
        if (n > data_.size() - pos_) return false;
        std::memcpy(out, data_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    template <class T>
    bool take(T& field) {
        return take(&field, sizeof field);
    }

private:
    std::span<const std::uint8_t> data_;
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
            // h picks the slot, not i: with segmentCount 2 and indexes 0 and 5, slots 0 and 5 are
            // filled and the others stay unused. The bound keeps h inside segments.
            if (!in.take(h) || h >= segmentsPerFrame) return false;
            SegmentDef& s = f.segments[h];
            s.segIndex = h;
            if (!in.take(s.segKind) || !in.take(s.segData) || !in.take(s.segSize)) return false;
        }
        if (!in.take(f.tail) || !in.take(f.bcc) || !in.take(f.immediateResponse)) return false;
    }
    // Bytes behind the last frame are not looked at.
    return true;
}

}  // namespace

void clearDownloadTarget(FrameFileImage& image) {
    image.basic.frameDataLength = 0;
    image.basic.frameCount = 0;
    for (FrameRecord& f : image.frames) clearFrameRecord(f, 0);
}

bool unpackDownloadImage(FrameFileImage& image, std::span<const std::uint8_t> data) {
    // Built on a copy, so that malformed bytes leave the image as it was.
    auto next = std::make_unique<FrameFileImage>(image);
    clearDownloadTarget(*next);
    Reader in(data);
    if (!unpackFrames(*next, in)) return false;
    image = *next;
    return true;
}

}  // namespace vorn
