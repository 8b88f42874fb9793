#include "line/line_item.h"

namespace vorn::line {

const char* wayText(Way way) { return way == Way::out ? "out" : "in"; }

std::optional<std::int64_t> responseUs(const LineItem* before, const LineItem& item) {
    if (!before || before->way == item.way || before->lastUs > item.firstUs) return std::nullopt;
    return item.firstUs - before->lastUs;
}

}  // namespace vorn::line
