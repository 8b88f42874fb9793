// The monitor layer's state, shared by the receive- and the send-frame monitor: the capture
// buffer, the display's counts and modes, the chunks' arrival times, and the capture read as
// frames (the Frames window's rows, the live decoding); beside them the Line window's. One
// record, reset to the start-up state in one call; only one monitor dialog is open at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "frames/frame_decoder.h"
#include "link/link_port.h"
#include "monitor/chunk_log.h"
#include "monitor/frames_window_state.h"
#include "monitor/line_window_state.h"
#include "monitor/live_frames.h"

namespace vorn {

struct MonitorState {
    std::unique_ptr<std::uint8_t[]> CaptureBuffer;  // captureSize bytes while a monitor is open
    std::uint32_t capturedCount = 0;
    std::uint32_t displayedCount = 0;
    std::uint32_t pageStart = 0;
    std::uint16_t pageByteCount = 0;
    std::uint16_t rowByteCount = 0;
    bool stopRequested = true;
    bool monitorMode = true;
    bool asciiDisplay = true;
    // Beside the described state: whether the capture loop runs (it is left only at its test
    // of stopRequested), whether Cancel came meanwhile, and the arrival times of the chunks.
    bool capturing = false;
    bool closeRequested = false;
    std::uint32_t startMs = 0;
    // The wall clock at Start (ms since 1970 UTC), which gives each chunk its clock time; none
    // for a capture that no Start began.
    std::optional<std::int64_t> startClockMs;
    ChunkLog chunks;
    // The send monitor's port: one of its own, or the link's, borrowed.
    LinkPort sendPort;
    // The frames the open monitor's capture is read against (one monitor is open at a time).
    frames::Direction framesDirection = frames::Direction::receive;
    // The Frames window's (modeless, beside the open monitor).
    FramesWindowState framesWindow;
    // vornlink's decoding of the capture as it is stored, while it runs.
    std::optional<LiveFrames> live;
    // The Line window's (ours, modeless, beside the monitors).
    LineWindowState line;

    // A port of the send monitor's own closed; no buffer; everything as at start.
    void reset();
};

extern MonitorState monitorState;

}  // namespace vorn
