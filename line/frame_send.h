// A frame of the document sent by the PC: which frame, its array elements by data area, and the
// check byte where we do not compute it (Default, MUL 1, MUL 2) or where a wrong one is sent on
// purpose. Everything is checked against the document before anything goes on the line, and a
// refusal names what is wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/frame_image.h"
#include "frames/array_values.h"
#include "frames/frame_encoder.h"

namespace vorn::line {

struct FrameSend {
    int frame = -1;             // 0..63, as the frame list shows it
    frames::AreaValues values;  // elements not given are 0
    std::optional<std::uint8_t> check;
};

// One element's value: 0..255 in decimal or as 0x hex ("12", "0x1F"); nothing for any other
// text, or a value out of that range.
std::optional<std::uint8_t> elementValue(std::string_view text);

// Adds "RD1=1,2,0x1F" to the values (the designator as the frame names its array, with or
// without the '.' of same-name mode); false with the message that names what is wrong.
bool parseAreaValues(std::string_view text, frames::AreaValues& into, std::string& error);
// The same for several, ';'-separated: "RD1=1,2;RD2=3".
bool parseAreaList(std::string_view text, frames::AreaValues& into, std::string& error);
// Two hexadecimal digits, the check byte as the frame carries it ("7A").
std::optional<std::uint8_t> checkValue(std::string_view text);

struct PreparedSend {
    int frame = -1;
    std::string name;
    frames::EncodedFrame encoded;  // the bytes, the check computed and sent
    std::string note;              // said to the user: a check given in place of one computed, or none
};

// The frame's wire form, when it is in use and puts bytes on the line; otherwise the reason.
std::optional<frames::FrameWire> sendableFrame(const FrameFileImage& document, int frame, std::string& error);

// The bytes of the frame with its values and check, or false with the message: a frame not in
// use or without bytes, an area the frame does not name, more elements than its arrays hold
// there, a check for a frame without a check place.
bool prepareSend(const FrameFileImage& document, const FrameSend& send, PreparedSend& out,
                 std::string& error);

}  // namespace vorn::line
