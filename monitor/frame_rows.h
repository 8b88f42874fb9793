// The rows of the Frames window: a monitor's capture read against the document's frames of a
// direction as the capture stores its chunks, one row an item. A row is a record of a few words
// (its bytes stay in the capture buffer) and its item is made anew when it is shown, so that a
// capture of a million one-byte frames costs the records, not a million items.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frames/frame_decoder.h"
#include "line/frame_catalog.h"
#include "monitor/chunk_log.h"

namespace vorn {

struct FrameRow {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t msFirst = 0;  // since Start, of the chunks that brought the first and last byte
    std::uint32_t msLast = 0;
    std::uint32_t beganAsLength = 0;  // an unknown run's: the bytes that fitted beganAs
    std::int8_t frame = -1;           // 0..63; -1 for an unknown run
    std::int8_t beganAs = -1;         // the frame an unknown run began as, or -1
    frames::ItemKind kind = frames::ItemKind::unknown;
    frames::Verdict verdict = frames::Verdict::none;
};

// Bad checks, unknown runs and incomplete frames: the rows F3 goes to.
bool isBadRow(const FrameRow& row);

class FrameRows {
public:
    // The frames looked for are those of the document now; the rows keep their own copy.
    FrameRows(const FrameFileImage& document, frames::Direction direction);
    FrameRows(const FrameRows&) = delete;
    FrameRows& operator=(const FrameRows&) = delete;

    frames::Direction direction() const { return direction_; }
    // Decodes the bytes of the capture stored since the last call, each chunk with its time, and
    // adds the rows they complete. Nothing once finished.
    void follow(const ChunkLog& chunks, std::span<const std::uint8_t> captured);
    // The end of the capture: the rest followed, then what still waits becomes an incomplete
    // frame or an unknown run.
    void finish(const ChunkLog& chunks, std::span<const std::uint8_t> captured);
    bool finished() const { return finished_; }

    std::size_t size() const { return rows_.size(); }
    const FrameRow& operator[](std::size_t i) const { return rows_[i]; }
    // Row i's item as the decoder gave it: its bytes from the capture, a frame's segments and
    // check made anew from them.
    frames::Item item(std::size_t i, std::span<const std::uint8_t> captured) const;
    // "#3 SCALE_RX", "unknown".
    std::string frameText(const FrameRow& row) const;
    // The frames of the direction that have a wire form, as "#3 SCALE_RX", in frame-list order,
    // with their numbers.
    std::vector<std::pair<int, std::string>> framesLookedFor() const;
    // As frames::countsLine words it: "Frames 2 (#3: 2)  Bad BCC 1  Incomplete 1  Unknown bytes 2".
    std::string countsText() const;
    // The memory the records take, room for growth included.
    std::size_t memoryBytes() const { return rows_.capacity() * sizeof(FrameRow); }

private:
    void feed(const CaptureChunk& c, std::span<const std::uint8_t> captured);
    void take();

    frames::Direction direction_;
    std::unique_ptr<frames::FrameSet> set_;  // the decoder's, which keeps its address
    frames::Decoder decoder_;
    line::FrameCatalog catalog_;
    std::optional<ChunkLog::Place> at_;  // the last chunk fed, read again as it may have grown
    std::uint64_t fed_ = 0;              // the bytes fed
    bool finished_ = false;
    std::vector<FrameRow> rows_;
    struct Counts {
        std::uint64_t frames = 0, bad = 0, incomplete = 0, unknownBytes = 0;
        std::array<std::uint64_t, frameCountMax> byNumber{};
    } counts_;
};

}  // namespace vorn
