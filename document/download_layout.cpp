/*
 * Checks the immediate-response references and computes the counts and offsets that chain the
 * named frames. The check only reads the image, while the layout writes into it from the names and
 * segment kinds it finds, so it has to run again after either changes. Neither calls the other:
 * the caller runs the check first and stops on an error.
 */
#include "document/download_layout.h"

#include <cstdint>
#include <cstdio>

#include "document/frame_image.h"
#include "document/segment_kind.h"

namespace vorn {
namespace {

bool isDefined(const FrameRecord& f) { return f.frameName[0] != '\0'; }

// The first frame, in frame order, whose name equals the text; nullptr when none does.
const FrameRecord* frameNamed(const FrameFileImage& image, std::string_view name) {
    for (const FrameRecord& f : image.frames)
        if (fieldText(f.frameName) == name) return &f;
    return nullptr;
}

bool hasArrayWithoutConversion(const FrameRecord& f) {
    for (const SegmentDef& s : f.segments)
        if (s.segKind == KindArrayNoConvert) return true;
    return false;
}

}  // namespace

std::string immediateResponseCaption(int frame) {
    char caption[40];
    std::snprintf(caption, sizeof caption, "Input Error:%dth Frame", frame + 1);
    return caption;
}

const char* immediateResponseProblem(const FrameFileImage& image, int k) {
    const std::string_view wanted = fieldText(image.frames[k].immediateResponse);
    // An empty reference must leave here: frameNamed would match it to the first unnamed frame.
    if (wanted.empty()) return nullptr;
    // Only the first frame of that name is examined; later namesakes are never reached.
    const FrameRecord* target = frameNamed(image, wanted);
    if (!target) return "Frame for immediate reponse frame is not defined.";
    if (hasArrayWithoutConversion(*target)) return "Array Type could not be used in immediate response.";
    return nullptr;
}

std::optional<ImmediateResponseError> findImmediateResponseError() {
    for (int i = 0; i < frameCountMax; ++i)
        if (const char* problem = immediateResponseProblem(*workImage, i))
            return ImmediateResponseError{i, problem};
    return std::nullopt;
}

void layoutDownloadImage() { layoutDownloadImage(*workImage); }

void layoutDownloadImage(FrameFileImage& image) {
    std::size_t offset = downloadHeadBytes;
    int count = 0;
    int last = 0;
    for (int k = 0; k < frameCountMax; ++k) {
        FrameRecord& f = image.frames[k];
        if (!isDefined(f)) continue;
        // Remembered because only after the loop is it known which named frame ends the chain.
        last = k;
        ++count;
        offset += entryHeadBytes;
        std::uint16_t segments = 0;
        std::uint16_t arrays = 0;
        for (int s = 0; s < segmentsPerFrame; ++s) {
            SegmentDef& seg = f.segments[s];
            if (seg.segKind == KindNone) continue;
            // The slot number, not a running count: with slots 0 and 3 in use the indexes stay 0
            // and 3, while segmentCount is 2.
            seg.segIndex = static_cast<std::uint16_t>(s);
            offset += sizeof(SegmentDef);
            ++segments;
            if (isArrayKind(seg.segKind)) ++arrays;
        }
        f.segmentCount = segments;
        f.arrayCount = arrays;
        offset += entryTailBytes;
        // Offset from the image's start to just past this entry. A first frame with one 38-byte
        // segment gives 4 + 32 + 38 + 40 = 114.
        f.nextFrameOffset = static_cast<std::uint16_t>(offset);
    }
    // Zero ends the chain. With no named frame, last is still 0, so frame 0 gets the zero.
    image.frames[last].nextFrameOffset = 0;
    image.basic.frameDataLength = static_cast<std::uint16_t>(offset - 2);
    image.basic.frameCount = static_cast<std::uint16_t>(count);
}

}  // namespace vorn
