// The monitor state shared by the receive- and the send-frame monitor: the capture buffer, the
// display's counts and modes, the chunks' arrival times, and the capture read as frames (the
// Frames window's rows, the live decoding); beside them the Line window's. The typed rendering and paging
// are typed_rendering.h's, the poll exchange link/monitor_poll.h's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frames/frame_decoder.h"
#include "link/link_port.h"
#include "monitor/chunk_log.h"
#include "monitor/frames_window_state.h"
#include "monitor/line_window_state.h"
#include "monitor/live_frames.h"

namespace vorn {

constexpr std::uint32_t captureSize = 1'000'000;
constexpr std::uint32_t bytesPerRow = 20;
constexpr std::uint32_t bytesPerPage = 400;
constexpr std::uint32_t rowsPerPage = bytesPerPage / bytesPerRow;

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

// The monitor layer's state: only one monitor dialog is open at a time.
extern MonitorState monitorState;

// Allocates the zero-filled capture buffer; false when it cannot be had.
bool allocateCaptureBuffer();
void freeCaptureBuffer();
// How the buffer is allocated (tests give one that fails); nullptr restores the heap.
using CaptureAllocator = std::unique_ptr<std::uint8_t[]> (*)(std::size_t size);
void setCaptureAllocator(CaptureAllocator allocator);
// A new capture from index 0: both counts 0, no chunks, the time of Start noted (the wall clock's
// none until Start notes it), and a live decoding that runs starts over with the next chunk.
void clearCapture(std::uint32_t nowMs);
// Appends the bytes at capturedCount until the buffer is full (the rest is dropped), notes the
// chunk's arrival (joining the chunk before when it came in the same millisecond) and hands what
// it stored to the live decoding; the count stored.
std::size_t storeCaptured(const std::uint8_t* bytes, std::size_t count, std::uint32_t nowMs);

}  // namespace vorn
