/*
 * Runs the life of a capture in the shared monitorState: the buffer is allocated, the counts
 * cleared, arriving bytes appended and the buffer freed. Buffer, chunk log and live decoding get
 * the same stored bytes, so their offsets agree.
 */
#include "monitor/capture.h"

#include <algorithm>
#include <new>

namespace vorn {

namespace {

std::unique_ptr<std::uint8_t[]> heapAllocator(std::size_t size) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]());
}

CaptureAllocator allocator = heapAllocator;

}  // namespace

bool allocateCaptureBuffer() {
    monitorState.CaptureBuffer = allocator(captureSize);
    return monitorState.CaptureBuffer != nullptr;
}

void freeCaptureBuffer() {
    monitorState.CaptureBuffer.reset();
    monitorState.chunks.clear();
}

void setCaptureAllocator(CaptureAllocator a) { allocator = a ? a : heapAllocator; }

void clearCapture(std::uint32_t nowMs) {
    monitorState.capturedCount = 0;
    monitorState.displayedCount = 0;
    monitorState.chunks.clear();
    monitorState.startMs = nowMs;
    monitorState.startClockMs.reset();
    if (monitorState.live) monitorState.live->decoder.reset();
}

std::size_t storeCaptured(const std::uint8_t* bytes, std::size_t count, std::uint32_t nowMs) {
    MonitorState& m = monitorState;
    if (!m.CaptureBuffer) return 0;
    // With 999,990 bytes held and 25 arriving, 10 are stored and 15 dropped. capturedCount must
    // not exceed captureSize, or the unsigned subtraction would wrap.
    const std::size_t stored = std::min<std::size_t>(count, captureSize - m.capturedCount);
    if (stored == 0) return 0;
    std::copy_n(bytes, stored, m.CaptureBuffer.get() + m.capturedCount);
    // The unsigned difference stays right even when the millisecond counter wraps after Start.
    m.chunks.add(nowMs - m.startMs, static_cast<std::uint32_t>(stored));
    m.capturedCount += static_cast<std::uint32_t>(stored);
    feedLiveFrames(bytes, stored, nowMs);
    return stored;
}

}  // namespace vorn
