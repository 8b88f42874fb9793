/*
 * Saves the capture held in monitorState to a file the user names. The extension alone selects the
 * format, the whole contents are then built in memory as one string, and that string replaces the
 * file in a single call. Building the contents needs neither dialog nor file, so it works on any
 * MonitorState passed in.
 */
#include "monitor/capture_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "document/file_replace.h"
#include "document/hex_digits.h"
#include "monitor/clock_text.h"
#include "monitor/typed_rendering.h"

namespace vorn {
namespace {

// Lower case makes "RUN.TXT" and "run.txt" choose the same format. Just the last extension counts:
// "run.csv.bak" gives ".bak" and so the binary form.
std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Offset, the bytes in hexadecimal, then each byte as its character: those outside 0x20..0x7E as
// ".", so that the file is plain ASCII text that any editor and grep read.
std::string textDump(const MonitorState& m) {
    std::string out;
    const std::uint8_t* bytes = m.CaptureBuffer.get();
    for (std::uint32_t first = 0; first < m.capturedCount; first += bytesPerRow) {
        // 45 captured bytes give rows at 0, 20 and 40, the last with a count of 5.
        const std::size_t count = std::min<std::uint32_t>(bytesPerRow, m.capturedCount - first);
        char offset[16];
        std::snprintf(offset, sizeof offset, "%08x  ", first);
        out += offset;
        std::string hex = rowText(bytes + first, count, false);
        // Forces the hexadecimal part to 60 characters, so that after the 10 of the offset the
        // character column starts at the same place in a short last row too.
        hex.resize(bytesPerRow * 3, ' ');
        out += hex;
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint8_t b = bytes[first + k];
            out += b >= 0x20 && b <= 0x7E ? static_cast<char>(b) : '.';
        }
        out += '\n';
    }
    return out;
}

std::string timesTable(const MonitorState& m) {
    // The header and the clock column below test the same startClockMs, which keeps each line's
    // number of fields equal to the header's.
    std::string out = std::string(m.startClockMs ? timesHeader : timesHeaderWithoutClock) + "\n";
    for (const CaptureChunk& c : m.chunks) {
        char head[48];
        std::snprintf(head, sizeof head, "%lu,%lu,%lu,", static_cast<unsigned long>(c.ms),
                      static_cast<unsigned long>(c.offset), static_cast<unsigned long>(c.count));
        out += head;
        // The second condition keeps the digits within the captured bytes, even if a chunk's
        // record reaches beyond capturedCount.
        for (std::uint32_t k = 0; k < c.count && c.offset + k < m.capturedCount; ++k) {
            const auto digits = hexChars(m.CaptureBuffer[c.offset + k]);
            out += static_cast<char>(digits[0]);
            out += static_cast<char>(digits[1]);
        }
        if (m.startClockMs) out += "," + dateClockText(*m.startClockMs + c.ms);
        out += '\n';
    }
    return out;
}

ui::FileDialogRequest captureFileDialog() {
    ui::FileDialogRequest r;
    r.save = true;
    r.title = "Save Capture";
    r.filters = {{"Capture (*.bin)", "*.bin"},
                 {"Text dump (*.txt)", "*.txt"},
                 {"Capture with times (*.csv)", "*.csv"}};
    r.defaultExtension = "bin";
    r.askOverwrite = true;
    return r;
}

}  // namespace

CaptureFormat captureFormatOf(const std::string& path) {
    const std::string ext = lowerExtension(path);
    if (ext == ".txt") return CaptureFormat::TextDump;
    if (ext == ".csv") return CaptureFormat::Times;
    return CaptureFormat::Binary;
}

std::string captureFileContents(const MonitorState& m, CaptureFormat format) {
    // Without a buffer there is nothing to read, and the result is empty in every format, without
    // even a header line.
    if (!m.CaptureBuffer) return {};
    switch (format) {
    case CaptureFormat::TextDump:
        return textDump(m);
    case CaptureFormat::Times:
        return timesTable(m);
    case CaptureFormat::Binary:
        break;
    }
    // The length is passed explicitly because captured bytes may include zeros, at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(m.CaptureBuffer.get()), m.capturedCount);
}

bool writeCapture(ui::Window& dlg, const std::string& path, SaveKind kind) {
    const std::string contents = captureFileContents(monitorState, captureFormatOf(path));
    if (replaceFileContents(path, contents.data(), contents.size(), kind)) return true;
    ui::messageBox(&dlg, "Can't save the capture file.", "File Save Error", ui::Icon::Exclamation,
                   ui::Buttons::Ok);
    return false;
}

void saveCapture(ui::Window& dlg) {
    const std::optional<std::string> path = ui::fileDialog(&dlg, captureFileDialog());
    // A cancelled dialog or an empty name ends here without a message and without touching a file.
    if (!path || path->empty()) return;
    writeCapture(dlg, *path);
}

}  // namespace vorn
