// The wire form of a frame definition: what a FrameRecord puts on the line, in the order the
// module sends or expects it. The header list's bytes, the segments in order, the tail list's
// bytes with the place of the block check; with the control-character option on, that character
// inside a segment goes doubled. README "Frames on the wire" holds the same rules for users.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/frame_image.h"

namespace vorn::frames {

// Which of a document's frames a capture is read against: those the module receives (txRx 2,
// the receive-frame monitor), those it sends (txRx 1, the send-frame monitor), or every frame
// in use whatever its txRx.
enum class Direction : std::uint8_t { receive, send, both };

struct WireSegment {
    int number = 0;                      // 1..8, its place in the frame
    std::uint16_t kind = 0;              // KindConstAscii, KindConstHex, KindArrayConvert, KindArrayNoConvert
    std::vector<std::uint8_t> constant;  // a constant's bytes as read back
    std::vector<std::uint8_t> wire;      // and as on the wire (the control character doubled)
    std::uint32_t size = 0;              // an array's elements
    std::string designator;              // an array's data area ("RD1")
};

// One entry of the tail list: a byte, or the place of the block check (the marker 0xFE).
struct TailEntry {
    bool check = false;
    std::uint8_t byte = 0;
};

struct FrameWire {
    int number = 0;  // 0..63, as the frame list shows it
    std::string name;
    std::vector<std::uint8_t> header;
    std::vector<WireSegment> segments;  // those in use, in order
    std::vector<TailEntry> tail;
    BccSpec bcc{};
    bool asciiCheck = true;                   // two hexadecimal digits, else one byte
    std::optional<std::uint8_t> controlChar;  // doubled inside segments
    bool countsDoubled = false;               // the check counts both characters of a pair

    bool hasCheck() const;
    std::size_t checkWidth() const { return asciiCheck ? 2 : 1; }
};

// The wire form of frame `number` of a document; nothing for a frame whose form is not known
// (a segment kind that no editor stores) or that puts nothing on the wire.
std::optional<FrameWire> frameWire(const FrameRecord& record, int number);
// The frames in use of the direction that have a wire form, in the order of the frame list.
std::vector<FrameWire> framesOf(const FrameFileImage& image, Direction direction);

// "Receive frames", "Send frames", "Both directions".
const char* directionText(Direction direction);

}  // namespace vorn::frames
