#include "cli/line_items.h"

#include <cstdio>

#include "cli/frame_items.h"
#include "line/line_text.h"

namespace vorn::cli {

std::string lineItemText(const line::LineItem& li, std::optional<std::int64_t> response,
                         std::int64_t startUnixUs) {
    return escapedText(line::lineText(li, response, startUnixUs));
}

Json lineItemJson(const line::LineItem& li, std::optional<std::int64_t> response, std::int64_t startUnixUs) {
    Json j = itemJson(li.item);
    j["time"] = line::clockText(startUnixUs + li.firstUs);
    j["direction"] = line::wayText(li.way);
    j["responseMs"] = response ? Json(static_cast<double>(*response) / 1000.0) : Json(nullptr);
    return j;
}

bool printLineItem(const Invocation& inv, const Streams& s, const line::LineItem& li,
                   std::optional<std::int64_t> response, std::int64_t startUnixUs) {
    const std::string text = (inv.json ? lineItemJson(li, response, startUnixUs).dump()
                                       : lineItemText(li, response, startUnixUs)) +
                             "\n";
    return std::fputs(text.c_str(), s.out) >= 0;
}

}  // namespace vorn::cli
