// Frame definitions of the frame decoder's tests, written into records as the segment editor
// stores them: a header and a tail as bytes (0xFE the check's place), segments by kind, and
// the block-check settings that matter to the wire.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/bcc_codes.h"
#include "document/frame_image.h"
#include "document/segment_kind.h"

namespace testing_support {

using vorn::BccDataType;
using vorn::BccRule;
using vorn::Complement;
using vorn::MaskOp;

struct Segment {
    std::uint16_t kind;
    std::string data;  // a constant's bytes, or an array's designator
    std::uint16_t size = 0;
};

inline Segment ascii(const std::string& text) {
    return {vorn::KindConstAscii, text, static_cast<std::uint16_t>(text.size())};
}
inline Segment hexConst(std::initializer_list<std::uint8_t> bytes) {
    return {vorn::KindConstHex, std::string(bytes.begin(), bytes.end()),
            static_cast<std::uint16_t>(bytes.size())};
}
inline Segment convertArray(const std::string& designator, std::uint16_t size) {
    return {vorn::KindArrayConvert, designator, size};
}
inline Segment rawArray(const std::string& designator, std::uint16_t size) {
    return {vorn::KindArrayNoConvert, designator, size};
}

struct Check {
    BccRule rule = BccRule::defaultRule;
    BccDataType dataType = BccDataType::ascii;
    const char* range = "H\x01T\x00";  // start letter, start index, end letter, end index
    Complement complement = Complement::none;
    MaskOp maskOp = MaskOp::bitAnd;
    std::uint8_t maskValue = 0xFF;
    std::uint8_t controlChar = 0;   // vorn::doubledControlChar(c) doubles c inside segments
    std::uint8_t countDoubled = 0;  // bits 4-7 of bccOptions: not 0, a doubled pair counts twice
};

// A frame record of a new document with these fields.
inline vorn::FrameRecord frameRecord(const std::string& name, std::uint16_t txRx,
                                     std::initializer_list<std::uint8_t> header,
                                     std::initializer_list<Segment> segments,
                                     std::initializer_list<std::uint8_t> tail, const Check& check = {}) {
    vorn::FrameFileImage fresh{};
    vorn::applyNewDocument(fresh);
    vorn::FrameRecord r = fresh.frames[0];
    vorn::setFieldText(r.frameName, name);
    r.txRx = txRx;
    std::copy(header.begin(), header.end(), r.header);
    std::copy(tail.begin(), tail.end(), r.tail);
    int i = 0;
    for (const Segment& s : segments) {
        vorn::SegmentDef& d = r.segments[i++];
        d.segKind = s.kind;
        vorn::setFieldText(d.segData, s.data);
        d.segSize = s.size;
    }
    r.bcc.bccRule = vorn::codeOf(check.rule);
    r.bcc.bccDataType = vorn::codeOf(check.dataType);
    r.bcc.bccRange[0] = static_cast<std::uint8_t>(check.range[0]);
    r.bcc.bccRange[2] = static_cast<std::uint8_t>(check.range[1]);
    r.bcc.bccRange[5] = static_cast<std::uint8_t>(check.range[2]);
    r.bcc.bccRange[7] = static_cast<std::uint8_t>(check.range[3]);
    r.bcc.bccOptions = vorn::bccOptionsOf(check.countDoubled, vorn::codeOf(check.complement));
    r.bcc.maskOp = vorn::codeOf(check.maskOp);
    r.bcc.maskValue = check.maskValue;
    r.bcc.controlChar = check.controlChar;
    return r;
}

// A receive frame with a check: STX 'W', two elements of RD1 as hex digits, ETX, SUM 1 over
// H[1]~T[0] as two digits.
inline vorn::FrameRecord scaleRxFrame() {
    return frameRecord("SCALE_RX", 2, {0x02}, {ascii("W"), convertArray("RD1", 2)}, {0x03, vorn::bccMarker},
                       Check{BccRule::sum1});
}

// A new document holding these records as frames 0, 1, ...
inline vorn::FrameFileImage documentOf(std::initializer_list<vorn::FrameRecord> records) {
    vorn::FrameFileImage image{};
    vorn::applyNewDocument(image);
    int k = 0;
    for (const vorn::FrameRecord& r : records) image.frames[k++] = r;
    return image;
}

// vornlink's frame tests: receive frames 0 SCALE_RX and 1 STATUS (one raw element, the Default
// rule, so never judged), send frame 2 POLL ("P", one converted element, XOR 1 as one byte).
inline vorn::FrameFileImage scaleStatusPollDocument() {
    return documentOf({
        scaleRxFrame(),
        frameRecord("STATUS", 2, {0x06}, {rawArray("RD2", 1)}, {0x03, vorn::bccMarker}),
        frameRecord("POLL", 1, {0x05}, {ascii("P"), convertArray("SD1", 1)}, {0x03, vorn::bccMarker},
                    Check{BccRule::xor1, BccDataType::hex}),
    });
}

}  // namespace testing_support
