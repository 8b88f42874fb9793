#include "line/line_text.h"

#include <cstdio>
#include <ctime>

#include "document/hex_digits.h"
#include "frames/item_text.h"

namespace vorn::line {
namespace {

std::string decimals(std::int64_t us, int places) {
    const bool negative = us < 0;
    const std::int64_t a = negative ? -us : us;
    char text[40];
    if (places == 1)
        std::snprintf(text, sizeof text, "%s%lld.%lld", negative ? "-" : "", static_cast<long long>(a / 1000),
                      static_cast<long long>(a % 1000 / 100));
    else
        std::snprintf(text, sizeof text, "%s%lld.%03lld", negative ? "-" : "",
                      static_cast<long long>(a / 1000), static_cast<long long>(a % 1000));
    return text;
}

const char* checkColumn(const frames::Item& item) {
    if (item.kind == frames::ItemKind::frame) return frames::verdictText(item.check.verdict);
    return frames::kindText(item.kind);
}

}  // namespace

std::string clockText(std::int64_t unixUs) {
    const std::time_t seconds = static_cast<std::time_t>(unixUs / 1'000'000);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(unixUs % 1'000'000 / 1000));
    return text;
}

std::string msText(std::int64_t us) { return decimals(us, 1); }

std::string lineText(const LineItem& li, std::optional<std::int64_t> response, std::int64_t startUnixUs) {
    std::string line = clockText(startUnixUs + li.firstUs) + "  " + msText(li.firstUs) + " ms  " +
                       (li.way == Way::out ? "->" : "<-") + "  " + frames::itemBody(li.item);
    if (response) line += "  response " + msText(*response) + " ms";
    return line;
}

std::string timelineCsvHeader() {
    return "time,ms,direction,offset,length,frame,name,check,response_ms,hex\n";
}

std::string timelineCsvRow(const LineItem& li, std::optional<std::int64_t> response,
                           std::int64_t startUnixUs) {
    const frames::Item& item = li.item;
    const bool named = item.kind != frames::ItemKind::unknown;
    return clockText(startUnixUs + li.firstUs) + "," + decimals(li.firstUs, 3) + "," + wayText(li.way) + "," +
           std::to_string(item.offset) + "," + std::to_string(item.length) + "," +
           (named ? std::to_string(item.frame) : "") + "," + (named ? frames::csvField(item.name) : "") +
           "," + checkColumn(item) + "," + (response ? decimals(*response, 3) : "") + "," +
           vorn::hexText(item.bytes, "") + "\n";
}

}  // namespace vorn::line
