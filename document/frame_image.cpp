/*
 * Manages the two process-wide copies of the document and the rules for defaults, comparison and
 * the port factor. The functions without an image argument, and clearFrame for a valid k,
 * dereference savedImage or workImage unchecked, so allocateImages must have succeeded first.
 * applyNewDocument() fills savedImage alone; workImage gets the defaults only through a following
 * copySavedToWork.
 */
#include "document/frame_image.h"

#include <cstring>
#include <new>

#include "document/bcc_codes.h"

namespace vorn {

bool allocateImages() {
    // Releases copies from an earlier call, which would leak when the pointers are overwritten.
    freeImages();
    savedImage = new (std::nothrow) FrameFileImage{};
    workImage = new (std::nothrow) FrameFileImage{};
    if (savedImage && workImage) return true;
    // One of the two may have been allocated; freeImages deletes it, and deleting the null one
    // does nothing.
    freeImages();
    return false;
}

void freeImages() {
    delete savedImage;
    savedImage = nullptr;
    delete workImage;
    workImage = nullptr;
}

namespace {

// Copied over a BccSpec byte for byte, so the entries must stay in the order of its fields and
// fill its 16 bytes.
constexpr std::uint8_t defaultBcc[16] = {1,   1,   0xFF, 1,    'H', '[', 0x01, ']',
                                         '~', 'T', '[',  0x00, ']', 0,   0,    0};

// Only the first text byte is cleared, so older characters stay behind the terminator unless the
// caller has zeroed the record, as applyNewDocument does.
void resetSegment(SegmentDef& s) {
    s.segIndex = unusedSegIndex;
    s.segKind = 0;
    s.segData[0] = '\0';
    s.segSize = 0;
}

// Compares up to the first NUL, so leftover bytes behind the terminator do not count as a change.
template <std::size_t N>
bool sameText(const char (&a)[N], const char (&b)[N]) {
    return fieldText(a) == fieldText(b);
}

// Texts are compared as texts, but header, tail and bcc byte by byte, including whatever stands
// behind the first listEnd. All 8 segment slots are compared, whatever segmentCount says.
bool sameFrame(const FrameRecord& s, const FrameRecord& w) {
    if (s.txRx != w.txRx || s.nextFrameOffset != w.nextFrameOffset) return false;
    if (!sameText(s.frameName, w.frameName)) return false;
    if (std::memcmp(s.header, w.header, sizeof s.header) != 0) return false;
    if (s.segmentCount != w.segmentCount || s.arrayCount != w.arrayCount) return false;
    for (int i = 0; i < segmentsPerFrame; ++i) {
        const SegmentDef& a = s.segments[i];
        const SegmentDef& b = w.segments[i];
        if (a.segIndex != b.segIndex || a.segKind != b.segKind || a.segSize != b.segSize) return false;
        if (!sameText(a.segData, b.segData)) return false;
    }
    if (std::memcmp(s.tail, w.tail, sizeof s.tail) != 0) return false;
    if (std::memcmp(&s.bcc, &w.bcc, sizeof s.bcc) != 0) return false;
    return sameText(s.immediateResponse, w.immediateResponse);
}

}  // namespace

void applyNewDocument() { applyNewDocument(*savedImage); }

void applyNewDocument(FrameFileImage& image) {
    // Bytes behind the text terminators are cleared too: the 30 basic-parameter bytes travel to
    // the module whole, and nothing of an earlier document may go with them.
    std::memset(static_cast<void*>(&image), 0, sizeof(FrameFileImage));
    BasicParams& b = image.basic;
    b.channelSide = sideNumber(Side::rs232);
    b.stationNo = 0;
    b.monitorEntry = 0;
    b.linkType = 1;
    b.serialSetting = 0x17;
    setFieldText(b.initCommand, "ATZ");
    b.frameDataLength = 0;
    b.frameCount = 0;
    for (FrameRecord& f : image.frames) {
        f.txRx = 1;
        f.nextFrameOffset = 0;
        f.frameName[0] = '\0';
        std::memset(f.header, listEnd, sizeof f.header);
        f.segmentCount = 0;
        f.arrayCount = 0;
        for (SegmentDef& s : f.segments) resetSegment(s);
        std::memset(f.tail, listEnd, sizeof f.tail);
        std::memcpy(&f.bcc, defaultBcc, sizeof f.bcc);
        f.immediateResponse[0] = '\0';
    }
}

void copySavedToWork() { std::memcpy(workImage, savedImage, sizeof(FrameFileImage)); }

void copyWorkToSaved() { std::memcpy(savedImage, workImage, sizeof(FrameFileImage)); }

bool imagesEqual() { return imagesEqual(*savedImage, *workImage); }

bool imagesEqual(const FrameFileImage& saved, const FrameFileImage& work) {
    const BasicParams& s = saved.basic;
    const BasicParams& w = work.basic;
    if (s.channelSide != w.channelSide) return false;
    if (s.stationNo != w.stationNo || s.monitorEntry != w.monitorEntry) return false;
    if (s.linkType != w.linkType) return false;
    // The init command counts only for link type 2. The types are already known to be equal here,
    // so testing one side is enough: with type 1, "ATZ" against another command is no difference.
    if (s.linkType == 2 && !sameText(s.initCommand, w.initCommand)) return false;
    if (s.serialSetting != w.serialSetting || s.frameDataLength != w.frameDataLength ||
        s.frameCount != w.frameCount)
        return false;
    // Runs over all 64 records rather than frameCount, so an edit in a record beyond the count is
    // noticed too.
    for (int k = 0; k < frameCountMax; ++k)
        if (!sameFrame(saved.frames[k], work.frames[k])) return false;
    return true;
}

void clearFrame(int k) {
    if (k < 0 || k >= frameCountMax) return;
    clearFrameRecord(workImage->frames[k], 1);
}

void clearFrameRecord(FrameRecord& f, std::uint16_t txRx) {
    f.txRx = txRx;
    f.nextFrameOffset = 0;
    f.frameName[0] = '\0';
    // One listEnd empties the list, because listBytesOf stops at the first one; the seven bytes
    // behind it keep their values.
    f.header[0] = listEnd;
    f.segmentCount = 0;
    f.arrayCount = 0;
    for (SegmentDef& s : f.segments) resetSegment(s);
    f.tail[0] = listEnd;
    f.bcc.bccRule = codeOf(BccRule::defaultRule);
    f.immediateResponse[0] = '\0';
}

std::uint16_t encodeChannelSide(std::uint16_t channelSide, int comPortIndex) {
    static constexpr std::uint16_t factor[4] = {1, 10, 20, 30};
    // An index outside 0 to 3 is treated as port 0, whose factor 1 leaves the side as it is. With
    // index 2, 422 becomes 8440; the largest product for a known side, 422 * 30 = 12660, still
    // fits 16 bits.
    const int i = comPortIndex >= 0 && comPortIndex < 4 ? comPortIndex : 0;
    return static_cast<std::uint16_t>(channelSide * factor[i]);
}

DecodedChannelSide decodeChannelSide(std::uint16_t word) {
    if (word == 232 || word == 422) return {word, 0};
    if (word == 2320 || word == 4220) return {static_cast<std::uint16_t>(word / 10), 1};
    if (word == 4640 || word == 8440) return {static_cast<std::uint16_t>(word / 20), 2};
    // Reached by 6960 and 12660, which give 232 and 422 with port 3, and also by any word not
    // listed above: 0 gives side 0 with port 3.
    return {static_cast<std::uint16_t>(word / 30), 3};
}

}  // namespace vorn
