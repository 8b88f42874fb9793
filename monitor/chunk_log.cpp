#include "monitor/chunk_log.h"

#include <algorithm>
#include <limits>

namespace vorn {
namespace {

// A record: the milliseconds since the chunk before, doubled, plus 1 for a chunk of one byte;
// then, for any other chunk, its count. Each number goes in 7-bit groups, low group first, the
// top bit of a byte saying that another follows. A chunk of one byte within 8,191 ms of the one
// before takes at most 2 bytes, a longer one at most 2 + the bytes of its count.
constexpr std::size_t recordMax = 10;  // two numbers of at most 5 groups

std::size_t putNumber(std::uint8_t* out, std::uint64_t v) {
    std::size_t n = 0;
    for (; v >= 0x80; v >>= 7) out[n++] = static_cast<std::uint8_t>(v | 0x80);
    out[n++] = static_cast<std::uint8_t>(v);
    return n;
}

std::uint64_t takeNumber(const std::uint8_t*& p, const std::uint8_t* end) {
    std::uint64_t v = 0;
    for (unsigned shift = 0; p < end && shift < 64; shift += 7) {
        const std::uint8_t group = *p++;
        v |= std::uint64_t{group & 0x7Fu} << shift;
        if ((group & 0x80) == 0) break;
    }
    return v;
}

}  // namespace

ChunkLog::Iterator::Iterator(const std::uint8_t* at, const std::uint8_t* end, std::uint32_t msBefore,
                             std::uint32_t offset)
    : at_(at), end_(end), chunk_{msBefore, offset, 0} {
    decode();
}

void ChunkLog::Iterator::decode() {
    if (at_ == end_) return;
    const std::uint8_t* p = at_;
    const std::uint64_t first = takeNumber(p, end_);
    msBefore_ = chunk_.ms;
    chunk_.ms += static_cast<std::uint32_t>(first >> 1);
    chunk_.count = (first & 1) != 0 ? 1 : static_cast<std::uint32_t>(takeNumber(p, end_));
    next_ = p;
}

ChunkLog::Iterator& ChunkLog::Iterator::operator++() {
    chunk_.offset += chunk_.count;
    at_ = next_;
    decode();
    return *this;
}

ChunkLog::Iterator ChunkLog::Iterator::operator++(int) {
    Iterator before = *this;
    ++*this;
    return before;
}

ChunkLog::Iterator ChunkLog::end() const {
    const std::uint8_t* end = records_.data() + records_.size();
    return Iterator(end, end);
}

ChunkLog::Place ChunkLog::placeOf(const Iterator& at) const {
    return Place{static_cast<std::size_t>(at.at_ - records_.data()), at.msBefore_, at.chunk_.offset};
}

ChunkLog::Iterator ChunkLog::from(const Place& place) const {
    if (place.record >= records_.size()) return end();
    return Iterator(records_.data() + place.record, records_.data() + records_.size(), place.msBefore,
                    place.offset);
}

void ChunkLog::add(std::uint32_t ms, std::uint32_t count) {
    if (count == 0) return;
    bytes_ += count;
    if (chunks_ > 0 && ms == lastMs_ && lastCount_ <= std::numeric_limits<std::uint32_t>::max() - count) {
        lastCount_ += count;
        records_.resize(lastRecord_);
        append(lastDelta_, lastCount_);
        return;
    }
    lastRecord_ = records_.size();
    lastDelta_ = ms - lastMs_;
    lastMs_ = ms;
    lastCount_ = count;
    ++chunks_;
    append(lastDelta_, count);
}

void ChunkLog::append(std::uint32_t delta, std::uint32_t count) {
    std::uint8_t record[recordMax];
    std::size_t n = putNumber(record, std::uint64_t{delta} * 2 + (count == 1 ? 1 : 0));
    if (count != 1) n += putNumber(record + n, count);
    const std::size_t want = records_.size() + n;
    if (want > records_.capacity()) {
        // The room grows by an eighth, but never past 2 bytes a byte noted, which the records
        // need only when nearly every chunk is a single byte 64 ms or more after the one before:
        // then the log grows exactly, at most some 16 times a second.
        const auto budget = static_cast<std::size_t>(
            std::min<std::uint64_t>(2 * bytes_, std::numeric_limits<std::size_t>::max()));
        records_.reserve(std::max(want, std::min(records_.size() + records_.size() / 8 + 64, budget)));
    }
    records_.insert(records_.end(), record, record + n);
}

void ChunkLog::clear() { *this = ChunkLog{}; }

}  // namespace vorn
