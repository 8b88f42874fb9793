// Frames decoded as a capture stores its bytes, for vornlink's live lines: storeCaptured
// (capture.h) hands each chunk it stores to feedLiveFrames, which does nothing unless live
// decoding was started. clearCapture, at every Start, drops the decoder of the capture before,
// so the first chunk stored after it begins a new decoding; live decoding started before Start
// sees the whole capture.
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
// The bytes storeCaptured has just stored, at the time it stored them (the program's clock);
// storeCaptured's alone.
void feedLiveFrames(const std::uint8_t* bytes, std::size_t count, std::uint32_t nowMs);
// The end of the capture: what still waits goes to the sink as an incomplete frame or an
// unknown run, and live decoding ends.
void finishLiveFrames();

}  // namespace vorn
