// Frames decoded as a capture stores its bytes, for vornlink's live lines: the capture loops
// hand each chunk they store to feedLiveFrames, which does nothing unless live decoding was
// started. A chunk stored at the start of a capture begins a new decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "frames/frame_decoder.h"

namespace vorn {

using LiveItemSink = std::function<void(const frames::Item&)>;

// Live decoding while it runs (MonitorState::live): the frames looked for, where the items go,
// and the decoder of the capture in progress.
struct LiveFrames {
    const frames::FrameSet* frames = nullptr;
    LiveItemSink sink;
    std::optional<frames::Decoder> decoder;
};

// From now on every item that a capture's bytes complete goes to the sink, at once. The frames
// stay the caller's, who keeps them until finishLiveFrames.
void startLiveFrames(const frames::FrameSet& frames, LiveItemSink sink);
void startLiveFrames(frames::FrameSet&& frames, LiveItemSink sink) = delete;
// The bytes a capture loop has just stored, at the time it stored them (the program's clock).
void feedLiveFrames(const std::uint8_t* bytes, std::size_t count, std::uint32_t nowMs);
// The end of the capture: what still waits goes to the sink as an incomplete frame or an
// unknown run, and live decoding ends.
void finishLiveFrames();

}  // namespace vorn
