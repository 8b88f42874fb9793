// The line's items in the order of their first byte, both directions on one timeline, with the
// response time of an item that follows one of the other direction. Two forms: the Timeline
// keeps every item compactly (a record each, the bytes in the session's line log) for a window
// that shows and saves them; the SettledOrder hands items out in that order as soon as no
// earlier one can still come, for a program that prints them as they happen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "line/frame_catalog.h"
#include "line/line_item.h"
#include "line/line_log.h"

namespace vorn::line {

class Timeline {
public:
    // The bytes of the items are the log's; both stay the caller's while the timeline lives.
    Timeline(const FrameCatalog& frames, const LineLog& log) : frames_(&frames), log_(&log) {}

    // Adds an item and returns its row. Items come in order of their first byte but for a
    // received one that began before a send added meanwhile: it goes before that send.
    std::size_t add(const LineItem& li);
    std::size_t size() const { return entries_.size(); }
    // The item of a row, made anew from its record and its bytes.
    LineItem item(std::size_t row) const;
    std::optional<std::int64_t> response(std::size_t row) const;
    Way way(std::size_t row) const { return entries_[row].way; }
    frames::ItemKind kind(std::size_t row) const { return entries_[row].kind; }
    frames::Verdict verdict(std::size_t row) const { return entries_[row].verdict; }
    void clear() { entries_.clear(); }

    // "Sent 12 (bad BCC 1)  Received 14 (bad BCC 0, unknown bytes 3, incomplete 1)"
    std::string countsText() const;
    // The .csv of every row (line_text.h), whole or written into the stream a row at a time
    // (false when a write failed).
    std::string csv() const;
    bool writeCsv(std::FILE* out) const;
    std::size_t memoryBytes() const { return entries_.capacity() * sizeof(Entry); }

private:
    struct Entry {
        std::int64_t firstUs;
        std::int64_t lastUs;
        std::uint64_t offset;
        std::uint32_t length;
        std::int8_t frame;
        Way way;
        frames::ItemKind kind;
        frames::Verdict verdict;
    };
    LineItem itemOf(const Entry& e) const;

    const FrameCatalog* frames_;
    const LineLog* log_;
    std::vector<Entry> entries_;
    struct Counts {
        std::uint64_t frames = 0, bad = 0, unknownBytes = 0, incomplete = 0;
    } counts_[2];
};

class SettledOrder {
public:
    void add(LineItem li);
    // The items that can be told now, in order, each with its response time: those that began
    // before settledBeforeUs, before which nothing more can come (the first received byte not
    // yet in an item, and at most now: a read from now on is stamped now or later). At the end
    // (the decoder finished) pass nothing: every item is told.
    std::vector<std::pair<LineItem, std::optional<std::int64_t>>> release(
        std::optional<std::int64_t> settledBeforeUs);

private:
    std::vector<LineItem> waiting_;
    std::optional<LineItem> last_;
};

}  // namespace vorn::line
