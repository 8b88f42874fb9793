// Frame documents of the tests, as the editor makes them: built in workImage and laid out as the
// editor's Save lays a document out before it writes it.
#pragma once

#include <string>

#include "document/bcc_codes.h"
#include "document/download_layout.h"
#include "document/frame_image.h"
#include "document/segment_kind.h"

namespace testing_support {

// 64 frames of 8 ASCII constants of 31 characters: the largest download image (24,068 bytes).
inline void fillLargestDocument(vorn::FrameFileImage& image) {
    for (int k = 0; k < vorn::frameCountMax; ++k) {
        vorn::FrameRecord& f = image.frames[k];
        vorn::setFieldText(f.frameName, "FRAME" + std::to_string(k));
        for (vorn::SegmentDef& s : f.segments) {
            s.segKind = vorn::KindConstAscii;
            vorn::setFieldText(s.segData, "0123456789ABCDEFGHIJKLMNOPQRSTU");
            s.segSize = 31;
        }
    }
}

// Frames 2, 7 and 40 in use with a header, one ASCII constant each, on the RS-422 side.
inline void fillThreeFrames(vorn::FrameFileImage& image) {
    image.basic.channelSide = 422;
    image.basic.stationNo = 9;
    image.basic.serialSetting = 0x96;
    const struct {
        int k;
        const char* name;
        int segment;
    } frames[] = {{2, "POLL", 0}, {7, "REPLY", 5}, {40, "LAST", 7}};
    for (const auto& f : frames) {
        vorn::FrameRecord& r = image.frames[f.k];
        vorn::setFieldText(r.frameName, f.name);
        r.header[0] = 0x02;
        vorn::SegmentDef& s = r.segments[f.segment];
        s.segKind = vorn::KindConstAscii;
        vorn::setFieldText(s.segData, f.name);
        s.segSize = static_cast<std::uint16_t>(std::string(f.name).size());
    }
}

// Every kind of segment, a tail with the BCC marker, an immediate response, the BCC settings
// changed, a Dial-Up Modem with its init command; then what editing leaves behind: a frame
// renamed to a shorter name, one deleted, an init command shortened.
inline void fillEditedDocument(vorn::FrameFileImage& image) {
    vorn::BasicParams& b = image.basic;
    b.linkType = 2;
    vorn::setFieldText(b.initCommand, "ATDT0123456789");
    vorn::setFieldText(b.initCommand, "ATDT1");
    vorn::FrameRecord& f = image.frames[0];
    vorn::setFieldText(f.frameName, "REQUEST_LONG");
    vorn::setFieldText(f.frameName, "REQ");
    f.txRx = 1;
    const std::uint8_t header[] = {0x02, 'A', 0x20};
    std::copy(std::begin(header), std::end(header), f.header);
    f.segments[0].segKind = vorn::KindConstAscii;
    vorn::setFieldText(f.segments[0].segData, "READ");
    f.segments[0].segSize = 4;
    f.segments[2].segKind = vorn::KindConstHex;
    const std::uint8_t hex[] = {0x7E, 0x41, 0xA0, 0x0B};
    std::copy(std::begin(hex), std::end(hex), reinterpret_cast<std::uint8_t*>(f.segments[2].segData));
    f.segments[2].segSize = 4;
    f.segments[3].segKind = vorn::KindArrayConvert;
    vorn::setFieldText(f.segments[3].segData, "SD1");
    f.segments[3].segSize = 20;
    f.segments[4].segKind = vorn::KindArrayNoConvert;
    vorn::setFieldText(f.segments[4].segData, "SD2");
    f.segments[4].segSize = 7;
    const std::uint8_t tail[] = {0x03, vorn::bccMarker, 0x0D, 0x0A};
    std::copy(std::begin(tail), std::end(tail), f.tail);
    f.bcc.bccRule = vorn::codeOf(vorn::BccRule::xor1);
    f.bcc.maskOp = vorn::codeOf(vorn::MaskOp::bitXor);
    f.bcc.maskValue = 0x7F;
    f.bcc.bccDataType = vorn::codeOf(vorn::BccDataType::hex);
    f.bcc.bccRange[2] = 2;
    f.bcc.bccOptions = vorn::bccOptionsOf(2, vorn::codeOf(vorn::Complement::ones));  // 0x21
    f.bcc.controlChar = vorn::doubledControlChar(0x10);                              // 0x90
    vorn::setFieldText(f.immediateResponse, "ANSWER");
    vorn::FrameRecord& r = image.frames[1];
    vorn::setFieldText(r.frameName, "ANSWER");
    r.txRx = 2;
    r.segments[1].segKind = vorn::KindArrayConvert;
    vorn::setFieldText(r.segments[1].segData, "RD1.");
    r.segments[1].segSize = 3;
    // A frame defined and then deleted: Delete resets only the first bytes of its fields.
    vorn::FrameRecord& gone = image.frames[5];
    vorn::setFieldText(gone.frameName, "OLDFRAME");
    gone.header[0] = 0x05;
    gone.header[1] = 0x06;
    gone.segments[0].segKind = vorn::KindConstAscii;
    vorn::setFieldText(gone.segments[0].segData, "OLD");
    gone.segments[0].segSize = 3;
    gone.bcc.maskValue = 0x0F;
    gone.frameName[0] = '\0';
    gone.header[0] = vorn::listEnd;
    gone.segments[0].segKind = 0;
    gone.segments[0].segData[0] = '\0';
    gone.segments[0].segSize = 0;
    gone.segments[0].segIndex = vorn::unusedSegIndex;
}

// A frame that the editor's rules refuse but a module may hold, as a Read brings it: frame 5, a
// received frame whose second segment is an array with the designator "D0100".
inline void fillDesignatorD0100(vorn::FrameFileImage& image) {
    vorn::FrameRecord& f = image.frames[4];
    vorn::setFieldText(f.frameName, "RECV");
    f.txRx = 2;
    f.segments[1].segKind = vorn::KindArrayConvert;
    vorn::setFieldText(f.segments[1].segData, "D0100");
    f.segments[1].segSize = 4;
}

// The editor's Save: the layout words computed before the document is written.
inline void layOut(vorn::FrameFileImage& image) { vorn::layoutDownloadImage(image); }

}  // namespace testing_support
