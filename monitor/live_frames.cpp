#include "monitor/live_frames.h"

#include "monitor/capture.h"

namespace vorn {
namespace {

std::optional<LiveFrames>& live = monitorState.live;

void deliver() {
    for (const frames::Item& item : live->decoder->take()) live->sink(item);
}

}  // namespace

void startLiveFrames(const frames::FrameSet& frames, LiveItemSink sink) {
    live.emplace(LiveFrames{&frames, std::move(sink), std::nullopt});
}

void feedLiveFrames(const std::uint8_t* bytes, std::size_t count, std::uint32_t nowMs) {
    if (!live || count == 0) return;
    // The first chunk of a capture: the items of the one before are none of this one's.
    if (monitorState.capturedCount == count || !live->decoder) live->decoder.emplace(*live->frames);
    live->decoder->feed(std::span(bytes, count), nowMs - monitorState.startMs);
    deliver();
}

void finishLiveFrames() {
    if (live && live->decoder) {
        live->decoder->finish();
        deliver();
    }
    live.reset();
}

}  // namespace vorn
