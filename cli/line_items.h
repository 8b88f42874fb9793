// The line's timeline as vornlink prints it (line, and decode of a line log): a line an item
// ("11:08:07.123  1042.3 ms  ->  #0 REQ  02 52 ...  BCC ok  response 0.3 ms", a byte outside
// 0x20..0x7E of a name as \xHH) or a JSON object: the fields of decode --json and time (the clock
// time of its first byte), direction ("out" sent by the PC, "in" received by it) and responseMs
// (a number, or null).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/invocation.h"
#include "cli/json_fields.h"
#include "line/line_item.h"

namespace vorn::cli {

std::string lineItemText(const line::LineItem& li, std::optional<std::int64_t> response,
                         std::int64_t startUnixUs);
Json lineItemJson(const line::LineItem& li, std::optional<std::int64_t> response, std::int64_t startUnixUs);
// The item as the invocation asks (--json or text), with its line end; false when standard
// output took it not.
bool printLineItem(const Invocation& inv, const Streams& s, const line::LineItem& li,
                   std::optional<std::int64_t> response, std::int64_t startUnixUs);

}  // namespace vorn::cli
