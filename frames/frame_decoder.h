// A capture split into the document's frames: at each position the frame definition that matches
// there (header, constants, arrays by their length, the tail around the check), the first in the
// frame list on a tie; a run of bytes that no frame starts with is an unknown item (a long run
// comes as items of at most unknownPieceBytes), a frame cut off by the end of the capture is
// incomplete. What the decoder keeps is bounded by that piece and the longest frame. Linear in the capture:
// each position tries only the frames that can start with its byte. The same decoder runs on a whole capture
// and on bytes as they arrive.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frames/block_check.h"
#include "frames/element_chains.h"
#include "frames/frame_wire.h"

namespace vorn::frames {

enum class ItemKind : std::uint8_t { frame, unknown, incomplete };

// "frame", "unknown", "incomplete".
const char* kindText(ItemKind kind);

struct SegmentValue {
    int number = 0;  // 1..8
    std::uint16_t kind = 0;
    std::vector<std::uint8_t> values;  // a constant's bytes, an array's elements
    std::string designator;            // an array's
};

// The frame an unknown run began as: its literal prefix is there, and length bytes fitted it
// before one did not (or the run ended).
struct BeganAs {
    int frame = -1;
    std::string name;
    std::uint64_t length = 0;
};

struct Item {
    ItemKind kind = ItemKind::unknown;
    std::uint64_t offset = 0;  // in the capture
    std::uint64_t length = 0;
    std::optional<std::uint32_t> msFirst;  // arrival of the first and the last byte, in ms since
    std::optional<std::uint32_t> msLast;   // Start; nothing for a capture without times
    int frame = -1;                        // 0..63; -1 for an unknown run
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::vector<SegmentValue> segments;  // those whole within the bytes
    CheckOutcome check;                  // verdict none for unknown runs and incomplete frames
    std::optional<BeganAs> beganAs;      // an unknown run's, when it began as a frame
};

// The longest unknown item: a longer run goes on in the next item.
constexpr std::size_t unknownPieceBytes = 4096;

// The arrival of a chunk of a capture: its first byte's offset and the time in ms since Start.
struct Arrival {
    std::uint64_t offset = 0;
    std::uint32_t ms = 0;
};

// The frame definitions a capture is read against, indexed by the byte each can start with.
class FrameSet {
public:
    FrameSet() = default;
    explicit FrameSet(std::vector<FrameWire> frames);
    FrameSet(const FrameFileImage& image, Direction direction) : FrameSet(framesOf(image, direction)) {}

    const std::vector<FrameWire>& frames() const { return frames_; }
    bool empty() const { return frames_.empty(); }
    // Indexes into frames() of those that can start with the byte, in frame-list order. A frame
    // that is on the wire what an earlier one is never wins a tie and is left out.
    const std::vector<std::uint16_t>& startingWith(std::uint8_t byte) const { return starts_[byte]; }
    // The bytes every match of frame i begins with.
    const std::vector<std::uint8_t>& literalPrefix(std::size_t i) const { return prefixes_[i]; }
    // How many first steps of frames i and j (the header, each segment, each tail entry) are the
    // same on the wire.
    std::size_t sharedSteps(std::size_t i, std::size_t j) const { return shared_[i * frames_.size() + j]; }

private:
    std::vector<FrameWire> frames_;
    std::array<std::vector<std::uint16_t>, 256> starts_;
    std::vector<std::vector<std::uint8_t>> prefixes_;
    std::vector<std::uint8_t> shared_;
};

// How much an item tells: everything, or what its line shows (no segment values, no formula of
// the check), which costs a fraction where lines are all that is wanted.
enum class Detail : std::uint8_t { full, line };

class Decoder {
public:
    // The set stays the caller's, who keeps it while the decoder lives.
    explicit Decoder(const FrameSet& frames, Detail detail = Detail::full) : set_(&frames), detail_(detail) {}
    Decoder(FrameSet&&) = delete;

    // Bytes as they arrive, with their arrival time when the capture has times. What completes
    // becomes an item at once; a position where a frame may still be completing waits for more.
    void feed(std::span<const std::uint8_t> bytes, std::optional<std::uint32_t> ms = std::nullopt);
    // The end of the capture: what waits becomes an incomplete frame or an unknown run.
    void finish();
    // The items completed since the last call, in capture order.
    std::vector<Item> take();
    // The same into items (what it held is dropped), which keeps the room of both vectors: the
    // form for a caller that takes often.
    void take(std::vector<Item>& items);

private:
    friend std::vector<Item> decodeCapture(const FrameSet&, std::span<const std::uint8_t>,
                                           std::span<const Arrival>);
    void scan(std::span<const std::uint8_t> data, std::uint64_t dataBase, bool atEnd);
    void closeUnknown(std::span<const std::uint8_t> data, std::uint64_t dataBase);
    void deliver(Item item);
    std::optional<std::uint32_t> msAt(std::uint64_t offset);

    const FrameSet* set_;
    Detail detail_;
    std::vector<std::uint8_t> pending_;  // the capture from offset base_ on
    std::uint64_t base_ = 0;
    std::uint64_t at_ = 0;  // the first byte not yet taken into an item or an unknown run
    std::optional<std::uint64_t> unknownFrom_;
    bool unknownGoesOn_ = false;  // the run from unknownFrom_ continues a piece delivered before
    std::vector<Arrival> arrivals_;
    std::size_t arrivalAt_ = 0;  // the arrival of the last byte asked about
    std::vector<Item> items_;
    ElementChains chains_;  // a scan's
};

// A whole capture (arrivals in offset order; none: a capture without times).
std::vector<Item> decodeCapture(const FrameSet& frames, std::span<const std::uint8_t> bytes,
                                std::span<const Arrival> arrivals);

}  // namespace vorn::frames
