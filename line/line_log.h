// Everything that crossed the line in a session, both ways, kept compactly: the bytes of each
// direction and a record of a few bytes a chunk (its time, its count, what a send was sent as),
// so that a long session costs little more than its bytes. Saved as a .csv that vornlink decode
// replays into the same timeline:
//   unix_us,us,us_last,direction,offset,count,frame,hex
// a row a chunk, in the order the PC saw them: the clock time (microseconds since the epoch),
// the microseconds since Start of its first and last byte, out (sent by the PC) or in
// (received), the offset of its first byte among the bytes of its direction, the count, the
// frame a send was sent as (empty for bytes sent as they stand and for received ones), and the
// bytes in hexadecimal. A received row of count 0 is the line gone quiet with bytes waiting.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "line/line_chunk.h"

namespace vorn::line {

class LineLog {
public:
    explicit LineLog(std::int64_t startUnixUs = 0) : startUnixUs_(startUnixUs) {}

    void add(const LineChunk& chunk);
    // The bytes of one direction, in order.
    std::span<const std::uint8_t> bytes(Way way) const { return bytes_[way == Way::in]; }
    std::size_t chunkCount() const { return chunks_; }
    std::int64_t startUnixUs() const { return startUnixUs_; }
    // The chunks in order (made anew from the records).
    std::vector<LineChunk> chunks() const;
    // Each chunk in order, its bytes in place: visit(chunk, offset of its first byte among the
    // bytes of its direction, its bytes); the chunk's own bytes are left empty.
    void forEach(const std::function<void(const LineChunk&, std::uint64_t, std::span<const std::uint8_t>)>&
                     visit) const;
    std::string csv() const;
    // The same written into the stream a row at a time; false when a write failed.
    bool writeCsv(std::FILE* out) const;
    // What it keeps, in bytes.
    std::size_t memoryBytes() const;

private:
    std::int64_t startUnixUs_;
    std::vector<std::uint8_t> bytes_[2];
    std::vector<std::uint8_t> records_;
    std::size_t chunks_ = 0;
    std::int64_t lastUs_ = 0;
};

// The header row of a line log.
constexpr std::string_view lineLogHeader = "unix_us,us,us_last,direction,offset,count,frame,hex";

// A saved line log read back; false with the message (naming the line) for a text that is not
// one.
bool readLineLog(std::string_view text, LineLog& log, std::string& error);

}  // namespace vorn::line
