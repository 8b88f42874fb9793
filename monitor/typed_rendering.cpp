/*
 * Turns captured bytes into the text of the pane and does the arithmetic of paging. pageRows cuts
 * the page at pageStart into rows, rowText joins one row, and typedForm renders each byte of it.
 * Nothing here changes the monitor state, and every page position is a byte offset into the
 * capture buffer.
 */
#include "monitor/typed_rendering.h"

#include <algorithm>
#include <cstdio>

namespace vorn {
namespace {

constexpr const char* asciiRuler = "_______5_______10_______15_______20";
constexpr const char* hexRuler = "___________5___________10__________15__________20";

}  // namespace

const std::array<const char*, 0x18> MonitorCharTable = {
    "nl", "sh", "sx", "ex", "et", "eq", "ak", "bl", "bs", "ht", "lf", "vt",
    "ff", "cr", "so", "s1", "de", "d1", "d2", "d3", "d4", "nk", "sn", "eb",
};

std::string typedForm(std::uint8_t byte, bool ascii) {
    // Two hex digits, a blank and the terminator fill these four bytes exactly.
    char text[4];
    if (!ascii) {
        std::snprintf(text, sizeof text, "%02x ", byte);
        return text;
    }
    if (byte < MonitorCharTable.size()) return std::string(MonitorCharTable[byte]) + ' ';
    if (byte == 0xFF) return "ER ";
    return std::string{static_cast<char>(byte), ' '};
}

std::string rowText(const std::uint8_t* bytes, std::size_t count, bool ascii) {
    std::string out;
    // No typed form is longer than three characters, so appending never has to reallocate.
    out.reserve(count * 3);
    for (std::size_t k = 0; k < count; ++k) out += typedForm(bytes[k], ascii);
    return out;
}

const char* rulerText(bool ascii) { return ascii ? asciiRuler : hexRuler; }

std::string pageNumberText(std::uint32_t pageStart) {
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(pageStart / bytesPerPage + 1));
    return text;
}

std::string bufferPercentText(std::uint32_t pageStart) {
    char text[16];
    // pageStart / 1,000,000 x 100 in integers: its integer part without floating-point error.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::uint64_t{pageStart} * 100 / captureSize));
    return text;
}

bool nextPageAllowed(std::uint32_t pageStart, std::uint32_t displayedCount) {
    // Widened to 64 bits so the sum cannot wrap. With 400 bytes a page and pageStart 0, 400
    // displayed bytes allow the next page, though it is still empty; 399 do not.
    return std::uint64_t{pageStart} + bytesPerPage <= displayedCount;
}

bool previousPageAllowed(std::uint32_t pageStart) { return pageStart >= bytesPerPage; }

std::vector<std::string> pageRows(const MonitorState& m) {
    std::vector<std::string> rows;
    const std::uint32_t end = std::min(m.displayedCount, captureSize);
    if (!m.CaptureBuffer) return rows;
    for (std::uint32_t r = 0; r < rowsPerPage; ++r) {
        const std::uint64_t first = std::uint64_t{m.pageStart} + r * bytesPerRow;
        if (first >= end) break;
        // The last row may be short: with end at 45, the row starting at 40 gets 5 bytes.
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(bytesPerRow, end - first));
        rows.push_back(rowText(m.CaptureBuffer.get() + first, count, m.asciiDisplay));
    }
    return rows;
}

}  // namespace vorn
