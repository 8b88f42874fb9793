/*
 * Keeps items of both directions sorted by their first byte and measures each against its
 * predecessor. Timeline stores small records and makes an item anew from the log's bytes when a
 * row is asked for, so its rows, response times and .csv depend on the log still holding those
 * bytes. SettledOrder keeps whole items only until release() hands them out, and remembers the
 * last one told so that response times carry on from one call to the next.
 */
#include "line/timeline.h"

#include <algorithm>

#include "line/line_text.h"

namespace vorn::line {
// Searches from the end, as items mostly arrive in order, and puts an item with an equal time
// after those already there. With rows starting at 100, 200 and 300, an item at 250 becomes row 2
// and the old row 2 becomes row 3, so row numbers a caller kept from 2 upwards have to move on by
// one.
std::size_t Timeline::add(const LineItem& li) {
    const frames::Item& item = li.item;
    const Entry e{li.firstUs,
                  li.lastUs,
                  item.offset,
                  static_cast<std::uint32_t>(item.length),
                  static_cast<std::int8_t>(item.frame),
                  li.way,
                  item.kind,
                  item.check.verdict};
    auto at = entries_.end();
    while (at != entries_.begin() && li.firstUs < std::prev(at)->firstUs) --at;
    const std::size_t row = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, e);
    // Index 1 counts what was received, index 0 what was sent; countsText() relies on the same
    // order.
    Counts& c = counts_[li.way == Way::in];
    if (item.kind == frames::ItemKind::unknown) c.unknownBytes += item.length;
    if (item.kind == frames::ItemKind::incomplete) ++c.incomplete;
    if (item.kind == frames::ItemKind::frame) ++c.frames;
    if (item.check.verdict == frames::Verdict::bad) ++c.bad;
    return row;
}

LineItem Timeline::itemOf(const Entry& e) const {
    LineItem li;
    li.way = e.way;
    li.firstUs = e.firstUs;
    li.lastUs = e.lastUs;
    const std::span<const std::uint8_t> all = log_->bytes(e.way);
    // Offset and length are cut to what the log holds, so a record reaching past its end yields
    // fewer bytes or none instead of a span out of range.
    const std::size_t from = std::min<std::size_t>(e.offset, all.size());
    li.item = frames_->rebuild(e.kind, e.frame,
                               all.subspan(from, std::min<std::size_t>(e.length, all.size() - from)));
    li.item.offset = e.offset;
    stampMs(li);
    return li;
}

LineItem Timeline::item(std::size_t row) const { return itemOf(entries_.at(row)); }

// Worked out on each call from the row directly before, not stored, so a row inserted later also
// corrects the response time of the row after it.
std::optional<std::int64_t> Timeline::response(std::size_t row) const {
    if (row == 0 || row >= entries_.size()) return std::nullopt;
    const Entry& a = entries_[row - 1];
    const Entry& b = entries_[row];
    return responseUs(a.way, a.lastUs, b.way, b.firstUs);
}

std::string Timeline::countsText() const {
    const auto part = [](const char* what, const Counts& c, bool received) {
        std::string s =
            std::string(what) + " " + std::to_string(c.frames) + " (bad BCC " + std::to_string(c.bad);
        // The sent part names unknown bytes and incomplete items only when there are some; the
        // received part names them even at zero.
        if (received || c.unknownBytes || c.incomplete)
            s += ", unknown bytes " + std::to_string(c.unknownBytes) + ", incomplete " +
                 std::to_string(c.incomplete);
        return s + ")";
    };
    return part("Sent", counts_[0], false) + "  " + part("Received", counts_[1], true);
}

std::string Timeline::csv() const {
    std::string out = timelineCsvHeader();
    for (std::size_t row = 0; row < entries_.size(); ++row)
        out += timelineCsvRow(item(row), response(row), log_->startUnixUs());
    return out;
}

// Stops at the first failed write, leaving the rows before it in the stream, which stays open for
// the caller.
bool Timeline::writeCsv(std::FILE* out) const {
    bool ok = std::fputs(timelineCsvHeader().c_str(), out) >= 0;
    for (std::size_t row = 0; ok && row < entries_.size(); ++row) {
        const std::string text = timelineCsvRow(item(row), response(row), log_->startUnixUs());
        ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    }
    return ok;
}

void SettledOrder::add(LineItem li) {
    auto at = waiting_.end();
    while (at != waiting_.begin() && li.firstUs < std::prev(at)->firstUs) --at;
    waiting_.insert(at, std::move(li));
}

std::vector<std::pair<LineItem, std::optional<std::int64_t>>> SettledOrder::release(
    std::optional<std::int64_t> settledBeforeUs) {
    std::vector<std::pair<LineItem, std::optional<std::int64_t>>> out;
    // The limit itself is excluded: with items at 100, 250 and 400 and a limit of 250, only the
    // first goes out, since another item starting at 250 may still come.
    std::size_t n = 0;
    while (n < waiting_.size() && (!settledBeforeUs || waiting_[n].firstUs < *settledBeforeUs)) ++n;
    for (std::size_t k = 0; k < n; ++k) {
        const auto r = responseUs(last_ ? &*last_ : nullptr, waiting_[k]);
        // Copied before the move below empties the waiting item; the next item, in this call or a
        // later one, is measured against it.
        last_ = waiting_[k];
        last_->item = {};  // only its direction and times are needed
        out.emplace_back(std::move(waiting_[k]), r);
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
}

}  // namespace vorn::line
