// The download image of a document as Write sends it, made apart from the link's own writer:
// the document laid out as Save lays it out, then the frame data length and count, and for each
// frame in use, in frame order, its first 32 bytes (txRx .. arrayCount), every segment in use
// whole, then its tail, check settings and immediate response.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/download_layout.h"
#include "document/frame_image.h"
#include "document/segment_kind.h"

namespace testing_support {

inline std::vector<std::uint8_t> downloadImageOf(const vorn::FrameFileImage& document) {
    const auto image = std::make_unique<vorn::FrameFileImage>(document);
    vorn::layoutDownloadImage(*image);
    std::vector<std::uint8_t> out;
    const auto append = [&out](const void* from, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(from);
        out.insert(out.end(), p, p + n);
    };
    append(&image->basic.frameDataLength, 4);
    for (const vorn::FrameRecord& f : image->frames) {
        if (f.frameName[0] == '\0') continue;
        append(&f, offsetof(vorn::FrameRecord, segments));
        for (const vorn::SegmentDef& s : f.segments)
            if (s.segKind != vorn::KindNone) append(&s, sizeof s);
        append(&f.tail, sizeof f - offsetof(vorn::FrameRecord, tail));
    }
    return out;
}

}  // namespace testing_support
