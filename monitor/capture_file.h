// Save of a capture (button 721 of "MONITOR2"): the captured bytes as they came, as a text
// dump in the monitor's typed forms, or chunk by chunk with their arrival times.
#pragma once

#include <string>

#include "monitor/capture.h"
#include "platform/ui/ui.h"

namespace vorn {

enum class CaptureFormat : std::uint8_t { Binary, TextDump, Times };

// By the file name's extension: ".txt" a text dump, ".csv" the chunks with times, anything
// else the bytes themselves.
CaptureFormat captureFormatOf(const std::string& path);
// The file's contents:
// - Binary: CaptureBuffer from 0 to capturedCount;
// - TextDump: a line per 20 bytes, the offset as 8 hexadecimal digits, two blanks, the bytes
//   in hexadecimal typed form (a short last row padded with blanks), then in ASCII typed form;
// - Times: "ms,offset,count,hex", then a line per chunk in arrival order, its bytes as
//   upper-case hexadecimal digits.
std::string captureFileContents(const MonitorState& m, CaptureFormat format);
// Writes the capture to the file in the format of its name; a new file replaces an old one only
// when written whole. False after "Can't save the capture file." ("File Save Error").
bool writeCapture(ui::Window& dlg, const std::string& path);
// Asks for a file name ("Save Capture") and writes the capture there; a new file replaces an
// old one only when written whole. A failure says so and leaves the old file as it was.
void saveCapture(ui::Window& dlg);

}  // namespace vorn
