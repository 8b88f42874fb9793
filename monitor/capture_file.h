// Save of a capture (button 721 of "MONITOR2"): the captured bytes as they came, as a text
// dump (hexadecimal and characters), or chunk by chunk with their arrival times.
#pragma once

#include <string>
#include <string_view>

#include "document/file_replace.h"
#include "monitor/capture.h"
#include "platform/ui/ui.h"

namespace vorn {

enum class CaptureFormat : std::uint8_t { Binary, TextDump, Times };

// The first line of a capture with times, which vornlink decode reads back: each chunk's clock
// time last; a capture that no Start began (so without the clock) and files saved before the
// clock column have the first four columns only.
constexpr std::string_view timesHeader = "ms,offset,count,hex,clock";
constexpr std::string_view timesHeaderWithoutClock = "ms,offset,count,hex";

// By the file name's extension: ".txt" a text dump, ".csv" the chunks with times, anything
// else the bytes themselves.
CaptureFormat captureFormatOf(const std::string& path);
// The file's contents:
// - Binary: CaptureBuffer from 0 to capturedCount;
// - TextDump: a line per 20 bytes, the offset as 8 hexadecimal digits, two blanks, the bytes
//   in hexadecimal typed form (a short last row padded with blanks), then each byte as its
//   character, "." for those outside 0x20..0x7E;
// - Times: timesHeader, then a line per chunk in arrival order, its bytes as upper-case
//   hexadecimal digits, and its local date and time, "YYYY-MM-DD HH:MM:SS.mmm" (Start's wall
//   clock + the chunk's ms); without Start's clock timesHeaderWithoutClock and no such column.
std::string captureFileContents(const MonitorState& m, CaptureFormat format);
// Writes the capture to the file in the format of its name, as a save of that kind writes
// (document/file_replace.h); a new file replaces an old one only when written whole. False
// after "Can't save the capture file." ("File Save Error").
bool writeCapture(ui::Window& dlg, const std::string& path, SaveKind kind = SaveKind::document);
// Asks for a file name ("Save Capture") and writes the capture there; a new file replaces an
// old one only when written whole. A failure says so and leaves the old file as it was.
void saveCapture(ui::Window& dlg);

}  // namespace vorn
