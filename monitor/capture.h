// The monitor state shared by the receive- and the send-frame monitor, and what is pure about
// the monitors: the typed form of a byte, the rows of a page, the rulers and figures, paging
// bounds, the poll request and the judgement of its answer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/frame_image.h"
#include "link/link_coding.h"

namespace vorn {

constexpr std::uint32_t captureSize = 1'000'000;
constexpr std::uint32_t bytesPerRow = 20;
constexpr std::uint32_t bytesPerPage = 400;
constexpr std::uint32_t rowsPerPage = bytesPerPage / bytesPerRow;
constexpr std::size_t pollDataMax = 60;  // data bytes a poll asks for ("3C")

// One arrival of captured bytes: an answer of the receive monitor or a read of the send monitor.
struct CaptureChunk {
    std::uint32_t ms;      // since Start, on the program's clock
    std::uint32_t offset;  // index of its first byte in CaptureBuffer
    std::uint32_t count;   // bytes stored (those beyond the buffer's end are not)
    friend bool operator==(const CaptureChunk&, const CaptureChunk&) = default;
};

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
    std::vector<CaptureChunk> chunks;
};

// The one monitor state: only one monitor dialog is open at a time.
extern MonitorState monitorState;

// Allocates the zero-filled capture buffer; false when it cannot be had.
bool allocateCaptureBuffer();
void freeCaptureBuffer();
// How the buffer is allocated (tests give one that fails); nullptr restores the heap.
using CaptureAllocator = std::unique_ptr<std::uint8_t[]> (*)(std::size_t size);
void setCaptureAllocator(CaptureAllocator allocator);
// Forgets everything (tests): no buffer, start-up values.
void resetMonitorState();

// A new capture from index 0: both counts 0, no chunks, the time of Start noted.
void clearCapture(std::uint32_t nowMs);
// Appends the bytes at capturedCount until the buffer is full (the rest is dropped) and notes
// the chunk's arrival; the count stored.
std::size_t storeCaptured(const std::uint8_t* bytes, std::size_t count, std::uint32_t nowMs);

// The rendering's name of 0x00..0x17 ("nl", "sh", ..., "eb").
extern const std::array<const char*, 0x18> MonitorCharTable;
// A byte as the display types it: "%02x " in hexadecimal rendering; in ASCII rendering the
// table's name, "ER" for 0xFF or the byte itself, then a blank.
std::string typedForm(std::uint8_t byte, bool ascii);
// The typed forms of the bytes one after the other (a row of a page).
std::string rowText(const std::uint8_t* bytes, std::size_t count, bool ascii);
// The column ruler above the pane.
const char* rulerText(bool ascii);

// The page number (720) and the page's place in the buffer in percent (712).
std::string pageNumberText(std::uint32_t pageStart);
std::string bufferPercentText(std::uint32_t pageStart);
// Paging in View mode.
bool nextPageAllowed(std::uint32_t pageStart, std::uint32_t displayedCount);
bool previousPageAllowed(std::uint32_t pageStart);
// The rows of the page at pageStart, at most 20 of 20 bytes, none at or past displayedCount.
std::vector<std::string> pageRows(const MonitorState& m);

// The body of the monitor read request (STX, check and ETX are the framing's): 'z' '4', the
// slot's two decimal digits, "55" or "66" for the channel, the sequence number and "3C".
std::string monitorPollBody(int slot, Side side, int sequence);

// What the capture loop does with one answer to a poll.
struct PollOutcome {
    enum Kind : std::uint8_t { Data, PollAgain, Stop } kind = PollAgain;
    const char* message = nullptr;  // Stop: the message and its caption
    const char* caption = nullptr;
    std::size_t count = 0;  // Data: the received bytes
    std::array<std::uint8_t, pollDataMax> data{};
    bool lastOfModule = false;  // Data: more flag 0, the next poll's sequence number is 0
};
// The answer as read up to its EOT (capacity 131). NAK 0x01 and other NAKs stop with their
// message, NAK 0x02, 0x03 and 0x4A and anything that is neither ACK nor NAK are polled past. An
// ACK answer whose length does not fit its count (or that ran past the buffer before EOT) stops
// with "EOT is not recieved.", one whose block check is wrong with "BCC Error" (caption
// "Response : ACK" both): neither stores a byte.
PollOutcome judgeMonitorAnswer(const ResponseBuffer& answer);

}  // namespace vorn
