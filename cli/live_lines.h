// vornlink monitor and listen --frames: a line an item as the capture completes it. Beside the
// byte rows a line waits until the rows have shown the item's last byte and the row of 20 is
// full, so that rows stay whole while bytes come; when the rows stand still for a moment with a
// row open, the line breaks it (the row goes on below). Without the rows (--frames-only,
// --quiet) a line is printed at once. With --expect or --summary every item is tallied and the
// summary follows the lines (with --summary alone).
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "cli/expectations.h"
#include "frames/frame_decoder.h"

namespace vorn::cli {

class LiveLines {
public:
    // The verdicts stay the caller's, who keeps them while the lines live.
    LiveLines(frames::FrameSet frames, std::FILE* out, bool besideRows, Verdicts& verdicts)
        : frames_(std::move(frames)), out_(out), besideRows_(besideRows), verdicts_(verdicts) {}
    LiveLines(const LiveLines&) = delete;
    LiveLines& operator=(const LiveLines&) = delete;

    // Before Start: the capture's chunks go to the decoder from now on.
    void start();
    // After the capture: what it left incomplete, every line still waiting, a line break after
    // a row left short, and the summary when it was asked for.
    void finish();

private:
    void take(const frames::Item& item);
    void flush(bool all);
    void pump();
    bool rowOpen() const;

    frames::FrameSet frames_;  // what the live decoding looks for, from start() to finish()
    std::FILE* out_;
    bool besideRows_;
    Verdicts& verdicts_;
    std::deque<std::pair<std::uint64_t, std::string>> waiting_;  // the item's end, its line
    std::int64_t displayedAtLine_ = -1;  // displayedCount when the last line was written
    std::uint32_t displayedBefore_ = 0;  // displayedCount at the pump before
    std::uint32_t stillSinceMs_ = 0;     // when the rows last moved
};

}  // namespace vorn::cli
