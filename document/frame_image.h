// The frame document: one fixed block of 24,100 bytes laid out byte for byte as a frame file,
// its two process-wide copies and the operations on them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "document/document_state.h"

namespace vorn {

// A little-endian 16-bit word of two bytes, so the records keep their layout on any host.
struct le16 {
    std::uint8_t lo = 0, hi = 0;
    constexpr le16() = default;
    constexpr le16(std::uint16_t v)
        : lo(static_cast<std::uint8_t>(v)), hi(static_cast<std::uint8_t>(v >> 8)) {}
    constexpr operator std::uint16_t() const { return static_cast<std::uint16_t>(lo | (hi << 8)); }
    constexpr le16& operator=(std::uint16_t v) {
        lo = static_cast<std::uint8_t>(v);
        hi = static_cast<std::uint8_t>(v >> 8);
        return *this;
    }
};
static_assert(sizeof(le16) == 2 && alignof(le16) == 1);

// A channel of the module, by its number: the RS-232C side and the RS-422 side. A document's
// channelSide and a remembered choice hold the number; any other value means neither side.
enum class Side : std::uint16_t { rs232 = 232, rs422 = 422 };
constexpr std::uint16_t sideNumber(Side s) { return static_cast<std::uint16_t>(s); }
constexpr bool operator==(le16 word, Side s) { return std::uint16_t{word} == sideNumber(s); }

constexpr int frameCountMax = 64;
constexpr int segmentsPerFrame = 8;
constexpr int listBytes = 8;  // header and tail bytes
constexpr std::uint8_t listEnd = 0xFD;
constexpr std::uint8_t bccMarker = 0xFE;

// A header or tail list's bytes before its first listEnd.
inline std::vector<std::uint8_t> listBytesOf(const std::uint8_t (&list)[listBytes]) {
    return {std::begin(list), std::find(std::begin(list), std::end(list), listEnd)};
}
constexpr std::uint16_t noSerialSetting = 0xFFFF;
constexpr std::uint16_t unusedSegIndex = 999;

// The stations the editor offers: 00 .. 31.
constexpr int stationCount = 32;
// The characters the editor's init command edit takes.
constexpr std::size_t initCommandMax = 23;
// The characters of a constant, or of an array's data area name, that a segment holds.
constexpr std::size_t segmentTextMax = 31;

struct BasicParams {
    le16 channelSide;
    std::uint8_t stationNo;  // 0 .. stationCount - 1 in the editor's list
    std::uint8_t monitorEntry;
    le16 linkType;
    le16 serialSetting;
    char initCommand[24];  // at most initCommandMax characters in the editor's edit
    le16 frameDataLength;
    le16 frameCount;
};
static_assert(sizeof(BasicParams) == 36);
static_assert(offsetof(BasicParams, stationNo) == 2 && offsetof(BasicParams, linkType) == 4);
static_assert(offsetof(BasicParams, serialSetting) == 6 && offsetof(BasicParams, initCommand) == 8);
static_assert(offsetof(BasicParams, frameDataLength) == 32 && offsetof(BasicParams, frameCount) == 34);

// Bytes 2..31 of BasicParams travel to and from the module as the "basic parameters".
constexpr std::size_t basicBlockOffset = 2;
constexpr std::size_t basicBlockSize = 30;

struct SegmentDef {
    le16 segIndex;
    le16 segKind;
    char segData[32];
    le16 segSize;
};
static_assert(sizeof(SegmentDef) == 38);
static_assert(offsetof(SegmentDef, segKind) == 2 && offsetof(SegmentDef, segData) == 4);
static_assert(offsetof(SegmentDef, segSize) == 36);

struct BccSpec {
    std::uint8_t bccRule;
    std::uint8_t maskOp;
    std::uint8_t maskValue;
    std::uint8_t bccDataType;
    std::uint8_t bccRange[9];
    std::uint8_t bccOptions;
    std::uint8_t controlChar;
    std::uint8_t reserved;
};
static_assert(sizeof(BccSpec) == 16);
static_assert(offsetof(BccSpec, bccRange) == 4 && offsetof(BccSpec, bccOptions) == 13);

struct FrameRecord {
    le16 txRx;
    le16 nextFrameOffset;
    char frameName[16];
    std::uint8_t header[8];
    le16 segmentCount;
    le16 arrayCount;
    SegmentDef segments[8];
    std::uint8_t tail[8];
    BccSpec bcc;
    char immediateResponse[16];
};
static_assert(sizeof(FrameRecord) == 376);
static_assert(offsetof(FrameRecord, frameName) == 4 && offsetof(FrameRecord, header) == 20);
static_assert(offsetof(FrameRecord, segmentCount) == 28 && offsetof(FrameRecord, arrayCount) == 30);
static_assert(offsetof(FrameRecord, segments) == 32 && offsetof(FrameRecord, tail) == 336);
static_assert(offsetof(FrameRecord, bcc) == 344 && offsetof(FrameRecord, immediateResponse) == 360);

struct FrameFileImage {
    BasicParams basic;
    FrameRecord frames[64];
};
static_assert(sizeof(FrameFileImage) == 24100);
static_assert(offsetof(FrameFileImage, frames) == 36);

constexpr std::size_t frameFileSize = sizeof(FrameFileImage);

// Allocates both copies zero-filled; false when either allocation fails (then none is kept).
bool allocateImages();
void freeImages();

// The defaults of a new document, into savedImage or into the image given.
void applyNewDocument();
void applyNewDocument(FrameFileImage& image);
void copySavedToWork();
void copyWorkToSaved();
// The change check of savedImage against workImage, or of any two images.
bool imagesEqual();
bool imagesEqual(const FrameFileImage& saved, const FrameFileImage& work);
// Empties the frame record: no name (not in use), an empty header, no segments, an empty tail,
// the check's rule Default, no immediate response, and the direction given. The rest of the
// check settings stay. The editor gives an emptied frame txRx 1, as a new document has it; Read
// gives 0 to every record before the module's frames fill theirs, so a record the module holds
// no frame for keeps 0, as the program has always read it.
void clearFrameRecord(FrameRecord& f, std::uint16_t txRx);
// Empties frame k of workImage, as the editor does (txRx 1).
void clearFrame(int k);

std::uint16_t encodeChannelSide(std::uint16_t channelSide, int comPortIndex);
struct DecodedChannelSide {
    std::uint16_t channelSide;
    int comPortIndex;
};
DecodedChannelSide decodeChannelSide(std::uint16_t fileWord);

// Text in a fixed array: the characters up to the first NUL, never past the array.
template <std::size_t N>
std::string_view fieldText(const char (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return {field, n};
}

// Stores text into a fixed array, cut to N-1 characters, NUL-terminated.
template <std::size_t N>
void setFieldText(char (&field)[N], std::string_view text) {
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < n; ++i) field[i] = text[i];
    field[n] = '\0';
}

}  // namespace vorn
