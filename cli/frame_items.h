// The frame decoder's items as vornlink gives them (decode, and the live lines of monitor and
// listen): the frames of a frame file that are looked for, an item as a line for a terminal and
// as a JSON object.
#pragma once

#include <optional>
#include <string>

#include "cli/invocation.h"
#include "cli/json_fields.h"
#include "frames/frame_decoder.h"

namespace vorn::cli {

// The frames of the frame file of the direction given ("rx", "tx", "both"; empty: fallback).
// Nothing after the file's error has been printed. A file without such frames is decoded all
// the same (every byte is then unknown), with a note on standard error unless quiet.
std::optional<frames::FrameSet> framesLookedFor(const Invocation& inv, frames::Direction fallback,
                                                const Streams& s);
// The item's line as the Frames window shows it, a byte outside 0x20..0x7E of a name shown as
// \xHH (and a backslash as \\), so that a terminal never gets a control byte.
std::string terminalLine(const frames::Item& item);
// The text with every byte outside 0x20..0x7E as \xHH and a backslash as \\.
std::string escapedText(const std::string& text);
// offset, length, msFirst, msLast (null without times), kind, frame (null for an unknown run),
// name, hex, segments [{number, kind, designator (arrays), value}], check {found, expected,
// rule, formula, verdict}.
Json itemJson(const frames::Item& item);
// The same object appended to out as compact JSON text, as its dump writes it: the form for
// many items, written without building the object.
void appendItemJson(std::string& out, const frames::Item& item);

}  // namespace vorn::cli
