// Which rows of the Frames window are shown: all of them, the frames, the bad checks, the
// unknown runs and incomplete frames, or the frames of one number; kept up as rows come, and
// searched for the next bad row and for a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "monitor/frame_rows.h"

namespace vorn {

enum class RowFilter : std::uint8_t { all, frames, badChecks, unknownAndIncomplete, oneFrame };

class ShownRows {
public:
    // From now on the rows that pass the filter (frame: the number oneFrame shows); none yet.
    void choose(RowFilter filter, int frame = -1);
    RowFilter filter() const { return filter_; }
    int frame() const { return frame_; }
    // Takes in the rows added since the last call.
    void follow(const FrameRows& rows);

    std::size_t size() const { return filter_ == RowFilter::all ? considered_ : shown_.size(); }
    // The row of rows that shown row k is.
    std::size_t row(std::size_t k) const { return filter_ == RowFilter::all ? k : shown_[k]; }
    // The first shown row that is row `row` of rows or comes after it; nothing when none does.
    std::optional<std::size_t> firstFrom(std::size_t row) const;
    // The next shown bad row after k, or before it (without k: from the first or the last row).
    std::optional<std::size_t> nextBad(const FrameRows& rows, std::optional<std::size_t> k,
                                       bool forward) const;
    // The first shown row whose first byte came at ms or later.
    std::optional<std::size_t> firstAtOrAfter(const FrameRows& rows, std::uint32_t ms) const;

private:
    bool passes(const FrameRow& r) const;

    RowFilter filter_ = RowFilter::all;
    int frame_ = -1;
    std::size_t considered_ = 0;        // the rows looked at
    std::vector<std::uint32_t> shown_;  // the rows that passed, unless every row does
};

}  // namespace vorn
