// The rows a table has selected as ranges: cut to the table, in order, without overlaps. The
// model keeps them so, and the Qt backend compares its view's selection with them the same way.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/ui.h"

namespace ui {

// The ranges cut to rows 0..rows-1 (a range given last to first turned round), in order, those
// that overlap or touch joined.
inline std::vector<RowRange> joinedRows(std::vector<RowRange> ranges, int rows) {
    for (RowRange& r : ranges) {
        if (r.first > r.last) std::swap(r.first, r.last);
        r.first = std::max(r.first, 0);
        r.last = std::min(r.last, rows - 1);
    }
    std::erase_if(ranges, [](const RowRange& r) { return r.first > r.last; });
    std::sort(ranges.begin(), ranges.end(),
              [](const RowRange& a, const RowRange& b) { return a.first < b.first; });
    std::vector<RowRange> out;
    for (const RowRange& r : ranges) {
        if (!out.empty() && r.first <= out.back().last + 1) {
            out.back().last = std::max(out.back().last, r.last);
            continue;
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace ui
