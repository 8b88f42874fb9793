// What is pure about the monitors' display: the typed form of a byte, the rows of a page, the
// rulers and figures, and the paging bounds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "monitor/capture.h"

namespace vorn {

// The rendering's name of 0x00..0x17 ("nl", "sh", ..., "eb").
extern const std::array<const char*, 0x18> MonitorCharTable;
// A byte as the display types it: "%02x " in hexadecimal rendering; in ASCII rendering the
// table's name, "ER" for 0xFF or the byte itself, then a blank.
std::string typedForm(std::uint8_t byte, bool ascii);
// The typed forms of the bytes one after the other (a row of a page).
std::string rowText(const std::uint8_t* bytes, std::size_t count, bool ascii);
// The column ruler above the pane.
const char* rulerText(bool ascii);

// The page number (720) and the page's place in the buffer in percent (712).
std::string pageNumberText(std::uint32_t pageStart);
std::string bufferPercentText(std::uint32_t pageStart);
// Paging in View mode.
bool nextPageAllowed(std::uint32_t pageStart, std::uint32_t displayedCount);
bool previousPageAllowed(std::uint32_t pageStart);
// The rows of the page at pageStart, at most 20 of 20 bytes, none at or past displayedCount.
std::vector<std::string> pageRows(const MonitorState& m);

}  // namespace vorn
