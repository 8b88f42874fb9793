#include "line/line_item.h"

#include <algorithm>

namespace vorn::line {

const char* wayText(Way way) { return way == Way::out ? "out" : "in"; }

std::optional<std::int64_t> responseUs(Way beforeWay, std::int64_t beforeLastUs, Way way,
                                       std::int64_t firstUs) {
    if (beforeWay == way || beforeLastUs > firstUs) return std::nullopt;
    return firstUs - beforeLastUs;
}

std::optional<std::int64_t> responseUs(const LineItem* before, const LineItem& item) {
    if (!before) return std::nullopt;
    return responseUs(before->way, before->lastUs, item.way, item.firstUs);
}

void stampMs(LineItem& li) {
    const auto ms = [](std::int64_t us) {
        return static_cast<std::uint32_t>(std::max<std::int64_t>(us, 0) / 1000);
    };
    li.item.msFirst = ms(li.firstUs);
    li.item.msLast = ms(li.lastUs);
}

}  // namespace vorn::line
