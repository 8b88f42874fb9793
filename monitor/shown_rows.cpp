/*
 * Keeps the numbers of the rows that pass a filter and answers searches as positions among them.
 * choose starts over, follow then looks at rows from where it last stopped, and the searches see
 * no row that follow has not yet taken in. Under the filter all no list is built: a position is
 * the row number itself.
 */
#include "monitor/shown_rows.h"

#include <algorithm>

namespace vorn {

void ShownRows::choose(RowFilter filter, int frame) {
    *this = ShownRows{};
    filter_ = filter;
    frame_ = frame;
}

bool ShownRows::passes(const FrameRow& r) const {
    switch (filter_) {
    case RowFilter::all:
        return true;
    case RowFilter::frames:
        return r.kind == frames::ItemKind::frame;
    case RowFilter::badChecks:
        return r.verdict == frames::Verdict::bad;
    case RowFilter::unknownAndIncomplete:
        return r.kind != frames::ItemKind::frame;
    case RowFilter::oneFrame:
        return r.kind != frames::ItemKind::unknown && r.frame == frame_;
    }
    return false;
}

void ShownRows::follow(const FrameRows& rows) {
    for (; considered_ < rows.size(); ++considered_)
        if (filter_ != RowFilter::all && passes(rows[considered_]))
            shown_.push_back(static_cast<std::uint32_t>(considered_));
}

std::optional<std::size_t> ShownRows::firstFrom(std::size_t r) const {
    if (filter_ == RowFilter::all) return r < considered_ ? std::optional(r) : std::nullopt;
    // follow appends in row order, so shown_ is ascending and can be halved: with rows 2, 5 and 9
    // shown, row 6 gives position 2.
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), r);
    if (at == shown_.end()) return std::nullopt;
    return static_cast<std::size_t>(at - shown_.begin());
}

std::optional<std::size_t> ShownRows::nextBad(const FrameRows& rows, std::optional<std::size_t> k,
                                              bool forward) const {
    const std::size_t n = size();
    if (forward) {
        for (std::size_t i = k ? *k + 1 : 0; i < n; ++i)
            if (isBadRow(rows[row(i)])) return i;
        return std::nullopt;
    }
    // i is tested before it is lowered, so k itself is skipped and position 0 is still examined.
    for (std::size_t i = k ? std::min(*k, n) : n; i-- > 0;)
        if (isBadRow(rows[row(i)])) return i;
    return std::nullopt;
}

std::optional<std::size_t> ShownRows::firstAtOrAfter(const FrameRows& rows, std::uint32_t ms) const {
    for (std::size_t i = 0; i < size(); ++i)
        if (rows[row(i)].msFirst >= ms) return i;
    return std::nullopt;
}

}  // namespace vorn
