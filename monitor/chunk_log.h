// When the bytes of a capture arrived: one chunk for each read of the send monitor and each
// answer of the receive monitor, for the capture saved with times. The chunks are kept as
// records of a few bytes (the milliseconds since the chunk before, the count; the offset
// follows from the counts), so that a capture of tiny chunks does not take many times the memory
// of its bytes: at most 2 bytes a captured byte while chunks come within 8 s of each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vorn {

// One arrival of captured bytes.
struct CaptureChunk {
    std::uint32_t ms;      // since Start, on the program's clock
    std::uint32_t offset;  // index of its first byte in CaptureBuffer
    std::uint32_t count;   // bytes stored (those beyond the buffer's end are not)
    friend bool operator==(const CaptureChunk&, const CaptureChunk&) = default;
};

class ChunkLog {
public:
    // The chunks in arrival order, decoded one by one.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CaptureChunk;
        using difference_type = std::ptrdiff_t;
        using pointer = const CaptureChunk*;
        using reference = CaptureChunk;

        Iterator() = default;
        CaptureChunk operator*() const { return chunk_; }
        const CaptureChunk* operator->() const { return &chunk_; }
        Iterator& operator++();
        Iterator operator++(int);
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

    private:
        friend class ChunkLog;
        Iterator(const std::uint8_t* at, const std::uint8_t* end, std::uint32_t msBefore = 0,
                 std::uint32_t offset = 0);
        void decode();

        const std::uint8_t* at_ = nullptr;    // the current chunk's record
        const std::uint8_t* next_ = nullptr;  // the record after it
        const std::uint8_t* end_ = nullptr;
        std::uint32_t msBefore_ = 0;  // the time of the chunk before the current one
        CaptureChunk chunk_{0, 0, 0};
    };

    // Where a reader of the log stands, so that it goes on from there later without decoding the
    // chunks before again: a chunk's record, the time of the chunk before it and its offset. A
    // record stays where it is; only the last one is written anew, in its place, when a chunk of
    // the same millisecond joins it, so the place of any chunk read stays good until clear().
    struct Place {
        std::size_t record = 0;
        std::uint32_t msBefore = 0;
        std::uint32_t offset = 0;
    };

    // Notes count bytes that arrived after all noted so far, ms after Start. A chunk in the
    // same millisecond as the one before joins it: the saved times could not tell them apart,
    // and the split between two reads of one moment says nothing about the line.
    void add(std::uint32_t ms, std::uint32_t count);
    // Forgets every chunk and gives back the memory.
    void clear();

    std::size_t size() const { return chunks_; }
    bool empty() const { return chunks_ == 0; }
    // The bytes the chunks hold together.
    std::uint64_t byteCount() const { return bytes_; }
    // The memory the records take, room for growth included.
    std::size_t memoryBytes() const { return records_.capacity(); }

    Iterator begin() const { return Iterator(records_.data(), records_.data() + records_.size()); }
    Iterator end() const;
    // The place of the chunk an iterator stands at (not the end), and the chunks from a place on
    // as they are now (the chunk there with the bytes that joined it since); a place past the
    // records gives the end.
    Place placeOf(const Iterator& at) const;
    Iterator from(const Place& place) const;

private:
    void append(std::uint32_t delta, std::uint32_t count);

    std::vector<std::uint8_t> records_;
    std::size_t lastRecord_ = 0;  // where the record of the last chunk begins
    std::uint32_t lastMs_ = 0;
    std::uint32_t lastDelta_ = 0;  // the last chunk's milliseconds after the one before it
    std::uint32_t lastCount_ = 0;
    std::size_t chunks_ = 0;
    std::uint64_t bytes_ = 0;
};

}  // namespace vorn
