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
    if (!live) return;
    // The first chunk since clearCapture: a new decoding, the items of the capture before are
    // none of this one's.
    if (!live->decoder) live->decoder.emplace(*live->frames);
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
