#include "cli/live_lines.h"

#include "cli/frame_items.h"
#include "monitor/capture.h"
#include "monitor/live_frames.h"
#include "platform/ui/console.h"

namespace vorn::cli {
namespace {

// How long the rows stand still with a row open before a waiting line breaks it.
constexpr std::uint32_t stillMs = 100;

}  // namespace

void LiveLines::start() {
    startLiveFrames(frames_, [this](const frames::Item& item) { take(item); });
    ui::console::onEveryPump([this] { pump(); });
}

void LiveLines::finish() {
    finishLiveFrames();
    flush(true);
    if (rowOpen()) std::fputc('\n', out_);
    verdicts_.printSummary(out_);
    std::fflush(out_);
}

void LiveLines::take(const frames::Item& item) {
    verdicts_.add(item);
    if (!verdicts_.linesShown()) return;
    waiting_.emplace_back(item.offset + item.length, terminalLine(item));
    if (!besideRows_) flush(true);
}

void LiveLines::pump() {
    const std::uint32_t now = ui::currentTimeMs();
    if (monitorState.displayedCount != displayedBefore_) {
        displayedBefore_ = monitorState.displayedCount;
        stillSinceMs_ = now;
    }
    // Rows stay whole while bytes come.
    if (rowOpen() && now - stillSinceMs_ < stillMs) return;
    flush(false);
}

// A row of bytes is open on the line when the rows have typed a byte since the last line break,
// theirs or a frame line's.
bool LiveLines::rowOpen() const {
    return besideRows_ && monitorState.rowByteCount != 0 && monitorState.displayedCount != displayedAtLine_;
}

void LiveLines::flush(bool all) {
    bool wrote = false;
    while (!waiting_.empty() && (all || waiting_.front().first <= monitorState.displayedCount)) {
        if (rowOpen()) std::fputc('\n', out_);
        std::fputs(waiting_.front().second.c_str(), out_);
        std::fputc('\n', out_);
        displayedAtLine_ = monitorState.displayedCount;
        waiting_.pop_front();
        wrote = true;
    }
    if (wrote) std::fflush(out_);
}

}  // namespace vorn::cli
