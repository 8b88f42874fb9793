/*
 * Looks up a frame of workImage and turns its header or tail bytes into text; each function goes
 * through frameAt, which covers a missing document and a bad index.
 */
#include "editor/frame_text.h"

#include "document/frame_image.h"
#include "editor/text_codecs.h"

namespace vorn {
namespace {

const FrameRecord* frameAt(int k) {
    if (!workImage || k < 0 || k >= frameCountMax) return nullptr;
    return &workImage->frames[k];
}

}  // namespace

std::string renderHeader(int k) {
    const FrameRecord* r = frameAt(k);
    return r ? formatControlText(r->header, headerMnemonics) : std::string();
}

std::string renderTail(int k) {
    const FrameRecord* r = frameAt(k);
    return r ? formatControlText(r->tail, tailMnemonics) : std::string();
}

bool tailHasBcc(int k) {
    const FrameRecord* r = frameAt(k);
    if (!r) return false;
    for (const std::uint8_t b : r->tail) {
        // The list ends at the first listEnd, so a marker byte behind it does not count.
        if (b == listEnd) return false;
        if (b == bccMarker) return true;
    }
    return false;
}

}  // namespace vorn
