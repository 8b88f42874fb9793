// The timeline as people read it: an item as a line (vornlink line, the Line window's rows), the
// clock time of a byte, and the timeline's .csv.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "line/line_item.h"

namespace vorn::line {

// The local clock time of a moment given in microseconds since the epoch: "11:08:07.123".
std::string clockText(std::int64_t unixUs);
// Microseconds as milliseconds with one decimal: "1042.3".
std::string msText(std::int64_t us);

// "11:08:07.123  1042.3 ms  ->  #0 WEIGH_REQ  02 57 03 35 41  BCC ok  response 0.3 ms": the clock
// time and the ms since Start of its first byte, the direction (-> sent by the PC, <- received),
// the item as the Frames window shows it, and its response time when it has one.
std::string lineText(const LineItem& li, std::optional<std::int64_t> response, std::int64_t startUnixUs);

// The .csv of the timeline: "time,ms,direction,offset,length,frame,name,check,response_ms,hex",
// and one row an item (ms since Start and the response in ms with three decimals; check the
// frame's verdict, or unknown/incomplete).
std::string timelineCsvHeader();
std::string timelineCsvRow(const LineItem& li, std::optional<std::int64_t> response,
                           std::int64_t startUnixUs);

}  // namespace vorn::line
