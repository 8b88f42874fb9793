// The capture of the receive- and the send-frame monitor: its sizes, the buffer, a new capture
// and the bytes stored into it (the state itself: monitor_state.h). The typed rendering and
// paging are typed_rendering.h's, the poll exchange link/monitor_poll.h's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "monitor/monitor_state.h"

namespace vorn {

constexpr std::uint32_t captureSize = 1'000'000;
constexpr std::uint32_t bytesPerRow = 20;
constexpr std::uint32_t bytesPerPage = 400;
constexpr std::uint32_t rowsPerPage = bytesPerPage / bytesPerRow;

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
