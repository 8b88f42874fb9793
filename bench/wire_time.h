// The wire time of the link's exchanges: the physical limit of a transfer at the line's rate
// (10 bits a character), against which the benchmarks set what they measure.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "link/block_requests.h"

namespace bench {

constexpr std::size_t blockBytes = vorn::maxBlockBytes;
// Characters of the short exchanges, request and answer: Connect or Disconnect ("yCFF", ACK 'y'
// and its check digits, EOT) and the Stop request of a channel.
constexpr std::size_t handshakeChars = 8 + 5;
constexpr std::size_t stopChars = 10 + 5;

// Characters on the line to move count bytes in blocks of 60, per block: a write request is
// 16 + 2n characters and its answer 5; a read request is 14 and its answer 11 + 2n.
inline std::size_t writeChars(std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t left = count; left > 0; left -= std::min(left, blockBytes))
        chars += 16 + 2 * std::min(left, blockBytes) + 5;
    return chars;
}

inline std::size_t readChars(std::size_t count) {
    std::size_t chars = 0;
    std::size_t left = count;
    do {
        const std::size_t n = std::min(left, blockBytes);
        chars += 14 + 11 + 2 * n;
        left -= n;
    } while (left > 0);
    return chars;
}

inline double wireSeconds(std::size_t chars, int baud) { return static_cast<double>(chars) * 10.0 / baud; }

// One line of figures: the wall time set against the wire time, the CPU time against the wall.
inline void printMeasurement(const char* label, bool ok, double measured, double wire, double cpu) {
    std::printf(
        "%-14s %s: measured %7.3f s, wire time %7.3f s, ratio %.4f, cpu %.3f s (%.2f%% of the wall time)\n",
        label, ok ? "done  " : "FAILED", measured, wire, measured / wire, cpu, 100.0 * cpu / measured);
}

}  // namespace bench
