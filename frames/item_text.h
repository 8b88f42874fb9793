// Decoded items as people read them: one line an item (the Frames window's rows, vornlink
// decode and the live lines), a segment's value, the check in words, the count line and the
// .csv of the Frames window's Save. Names and ASCII constants are given as their bytes.
#pragma once

#include <span>
#include <string>

#include "frames/frame_decoder.h"

namespace vorn::frames {

// "12345 ms  #3 SCALE_RX  02 31 32 03 7A  BCC ok", "12400 ms  unknown  41 42",
// "12500 ms  #3 SCALE_RX  02 31  incomplete"; a frame without a check has no BCC part, and an
// item of a capture without times begins with its offset ("byte 120").
std::string itemLine(const Item& item);
// The same without its time: "#3 SCALE_RX  02 31 32 03 7A  BCC ok", "unknown  41 42".
std::string itemBody(const Item& item);
// The line of itemLine appended to out, with name in place of the item's (a terminal's escaped
// form of it, say): the form for many lines, written without a string of its own.
void appendItemLine(std::string& out, const Item& item, std::string_view name);
// "const-ascii", "const-hex", "array-convert", "array-no-convert" (the names of vornlink's JSON).
const char* segmentKindText(std::uint16_t kind);
// What an unknown run is: "2 bytes that no frame starts with, from offset 9", or when it began
// as a frame that something cut short, "5 bytes from offset 9 that began as #0 POLL, cut short
// after 3 bytes".
std::string unknownRunText(const Item& item);
// "SG2 array-convert RD1: 1 2 3".
std::string segmentLine(const SegmentValue& s);
// "BCC ok: found 7A, expected 7A (SUM 1: 8-bit sum of ...)"; with several check places the
// place found is from: "BCC bad: found 45 in check place 2 of 2, expected 44 (...)"; empty for
// verdict none.
std::string checkLine(const CheckOutcome& c);
// "Frames 12 (#0: 5, #3: 7)  Bad BCC 1  Incomplete 1  Unknown bytes 17".
std::string countsLine(std::span<const Item> items);
// "ms_first,ms_last,offset,length,frame,name,check,hex" and a line an item; the check column
// holds the verdict of a frame, "unknown" or "incomplete" for the others.
std::string itemsCsv(std::span<const Item> items);
// A field of a .csv, quoted when it holds a separator, a quote or a line break.
std::string csvField(const std::string& text);

}  // namespace vorn::frames
