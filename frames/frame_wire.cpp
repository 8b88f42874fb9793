#include "frames/frame_wire.h"

#include <algorithm>

#include "document/bcc_codes.h"
#include "document/segment_kind.h"

namespace vorn::frames {
namespace {

constexpr std::uint8_t txSend = 1;
constexpr std::uint8_t txReceive = 2;

bool inDirection(const FrameRecord& r, Direction d) {
    if (d == Direction::both) return true;
    return r.txRx == (d == Direction::receive ? txReceive : txSend);
}

// The constant's bytes: segSize of segData, at most the 31 a constant holds.
std::vector<std::uint8_t> constantOf(const SegmentDef& s) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(s.segData);
    const std::size_t n = std::min<std::size_t>(s.segSize, segmentTextMax);
    return {data, data + n};
}

std::vector<std::uint8_t> doubled(const std::vector<std::uint8_t>& bytes, std::optional<std::uint8_t> ctl) {
    std::vector<std::uint8_t> out;
    for (std::uint8_t b : bytes) {
        out.push_back(b);
        if (ctl && b == *ctl) out.push_back(b);
    }
    return out;
}

}  // namespace

bool FrameWire::hasCheck() const {
    for (const TailEntry& t : tail)
        if (t.check) return true;
    return false;
}

// How a definition is read where the editor leaves a choice:
// - the header list's bytes go as they stand, 0xFE among them too: only in the tail does the
//   marker stand for the check (the editor's header table has no [BCC]);
// - a constant is the first segSize bytes of segData, at most 31;
// - the check goes as two hexadecimal digits in the ASCII data type (1) and as one byte in any
//   other, as the BCC Setting dialog shows "Hex" for every value but 1;
// - the control-character option (bit 7 of controlChar, its code in bits 0-6) doubles that
//   character inside the segments only, never in the header, the tail or the check; bits 4-7 of
//   bccOptions make the check count both characters of a doubled pair, otherwise one;
// - a segment of a kind the editor never stores (4, 7 or any other) leaves the frame without a
//   known wire form, and a frame that puts no byte on the wire is never seen: neither is
//   decoded.
std::optional<FrameWire> frameWire(const FrameRecord& r, int number) {
    FrameWire f;
    f.number = number;
    f.name = std::string(fieldText(r.frameName));
    f.header = listBytesOf(r.header);
    f.bcc = r.bcc;
    f.asciiCheck = asciiCheckOf(r.bcc);
    f.controlChar = doubledCharOf(r.bcc);
    f.countsDoubled = countsDoubledOf(r.bcc);
    for (std::uint8_t b : listBytesOf(r.tail)) f.tail.push_back(TailEntry{b == bccMarker, b});
    for (int i = 0; i < segmentsPerFrame; ++i) {
        const SegmentDef& s = r.segments[i];
        if (s.segKind == KindNone) continue;
        if (!isConstKind(s.segKind) && !isArrayKind(s.segKind)) return std::nullopt;
        WireSegment w;
        w.number = i + 1;
        w.kind = s.segKind;
        if (isConstKind(s.segKind)) {
            w.constant = constantOf(s);
            w.wire = doubled(w.constant, f.controlChar);
        } else {
            w.size = s.segSize;
            w.designator = std::string(fieldText(s.segData));
        }
        f.segments.push_back(std::move(w));
    }
    const auto noBytes = [](const WireSegment& s) { return s.wire.empty() && s.size == 0; };
    if (f.header.empty() && f.tail.empty() && std::ranges::all_of(f.segments, noBytes)) return std::nullopt;
    return f;
}

std::vector<FrameWire> framesOf(const FrameFileImage& image, Direction direction) {
    std::vector<FrameWire> out;
    for (int k = 0; k < frameCountMax; ++k) {
        const FrameRecord& r = image.frames[k];
        if (fieldText(r.frameName).empty() || !inDirection(r, direction)) continue;
        if (auto w = frameWire(r, k)) out.push_back(std::move(*w));
    }
    return out;
}

const char* directionText(Direction direction) {
    switch (direction) {
    case Direction::receive:
        return "Receive frames";
    case Direction::send:
        return "Send frames";
    case Direction::both:
        break;
    }
    return "Both directions";
}

}  // namespace vorn::frames
