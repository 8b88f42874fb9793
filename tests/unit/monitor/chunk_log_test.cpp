// The chunk log of a capture: every chunk comes back with its time, offset and count, chunks of
// one millisecond are joined, the log's memory (room for growth included) stays within 2 bytes a
// captured byte for chunks of any size that come within 8 s of each other, and a reader goes on
// from the place of the last chunk it read.
#include "monitor/chunk_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn {
namespace {

struct Arrival {
    std::uint32_t ms;
    std::uint32_t count;
};

std::vector<CaptureChunk> chunksOf(const ChunkLog& log) { return {log.begin(), log.end()}; }

TEST(ChunkLog, ChunksComeBackAsNotedAndOneMillisecondIsOneChunk) {
    // what is noted (ms, count) | the chunks that come back (ms, offset, count)
    const struct {
        const char* what;
        std::vector<Arrival> noted;
        std::vector<CaptureChunk> chunks;
    } cases[] = {
        {"nothing", {}, {}},
        {"a byte at Start", {{0, 1}}, {{0, 0, 1}}},
        {"no bytes are no chunk", {{3, 0}, {4, 2}, {5, 0}}, {{4, 0, 2}}},
        {"counts around the groups of 7 bits",
         {{1, 2}, {2, 127}, {3, 128}, {4, 10'000}, {5, 1'000'000}},
         {{1, 0, 2}, {2, 2, 127}, {3, 129, 128}, {4, 257, 10'000}, {5, 10'257, 1'000'000}}},
        {"silences around 8 s and longer",
         {{8191, 1}, {16383, 1}, {16384, 1}, {1'065'000, 3}, {0xFFFFFFF0u, 1}},
         {{8191, 0, 1}, {16383, 1, 1}, {16384, 2, 1}, {1'065'000, 3, 3}, {0xFFFFFFF0u, 6, 1}}},
        {"reads of one millisecond are one chunk, a single byte grows into a longer one",
         {{5, 3}, {5, 2}, {6, 1}, {7, 1}, {7, 1}, {7, 200}},
         {{5, 0, 5}, {6, 5, 1}, {7, 6, 202}}},
        {"a clock that goes back (a replaced one) is kept as it went",
         {{100, 1}, {50, 1}, {50, 4}, {0xFFFFFFFFu, 2}, {0, 1}},
         {{100, 0, 1}, {50, 1, 5}, {0xFFFFFFFFu, 6, 2}, {0, 8, 1}}},
    };
    for (const auto& c : cases) {
        ChunkLog log;
        for (const Arrival& a : c.noted) log.add(a.ms, a.count);
        EXPECT_EQ(chunksOf(log), c.chunks) << c.what;
        EXPECT_EQ(log.size(), c.chunks.size()) << c.what;
        std::uint64_t bytes = 0;
        for (const Arrival& a : c.noted) bytes += a.count;
        EXPECT_EQ(log.byteCount(), bytes) << c.what;
    }
}

TEST(ChunkLog, MemoryStaysWithinTwoBytesACapturedByte) {
    // bytes a chunk | ms from one chunk to the next | chunks | most memory per captured byte
    const struct {
        const char* what;
        std::uint32_t count, spacingMs, chunks;
        double limit;
    } cases[] = {
        {"a paced 38,400-baud line read every 15 ms", 58, 15, 4'000, 0.06},
        {"the same line read a byte at a time, 4 reads a millisecond", 1, 0, 200'000, 0.6},
        {"a byte every millisecond", 1, 1, 100'000, 1.2},
        {"a byte every 64 ms, the dearest records", 1, 64, 20'000, 2.0},
        {"a byte every 8,191 ms", 1, 8191, 5'000, 2.0},
        {"two bytes every 8,191 ms", 2, 8191, 5'000, 2.0},
        {"full answers of the receive monitor", 60, 38, 2'000, 0.06},
        {"reads of a full receive queue", 10'000, 2600, 100, 0.001},
    };
    for (const auto& c : cases) {
        ChunkLog log;
        std::uint32_t ms = 0;
        for (std::uint32_t k = 0; k < c.chunks; ++k) {
            // Four reads of a quarter each in one millisecond, for the spacing 0.
            if (c.spacingMs == 0 && k % 4 == 0) ++ms;
            log.add(ms, c.count);
            ms += c.spacingMs;
        }
        const double perByte = static_cast<double>(log.memoryBytes()) / static_cast<double>(log.byteCount());
        EXPECT_LE(perByte, c.limit) << c.what;
        // The last chunk still comes back exactly.
        CaptureChunk last{};
        for (const CaptureChunk& chunk : log) last = chunk;
        const std::uint32_t chunks = c.spacingMs == 0 ? c.chunks / 4 : c.chunks;
        const std::uint32_t bytesEach = c.spacingMs == 0 ? 4 * c.count : c.count;
        EXPECT_EQ(last, (CaptureChunk{ms - c.spacingMs, (chunks - 1) * bytesEach, bytesEach})) << c.what;
    }
}

TEST(ChunkLog, AReaderGoesOnFromThePlaceOfTheLastChunkItRead) {
    ChunkLog log;
    log.add(5, 1);
    log.add(9000, 3);
    ChunkLog::Iterator it = log.begin();
    ++it;
    const ChunkLog::Place place = log.placeOf(it);
    // The chunk there grows (a read of the same millisecond, its count now two groups long),
    // others follow, one after a silence longer than 8 s.
    log.add(9000, 200);
    log.add(9001, 1);
    log.add(30'000, 2);
    EXPECT_EQ((std::vector<CaptureChunk>(log.from(place), log.end())),
              (std::vector<CaptureChunk>{{9000, 1, 203}, {9001, 204, 1}, {30'000, 205, 2}}));
    it = log.from(place);
    for (int k = 0; k < 2; ++k) ++it;
    EXPECT_EQ(std::vector<CaptureChunk>(log.from(log.placeOf(it)), log.end()),
              (std::vector<CaptureChunk>{{30'000, 205, 2}}));
    // The place of the first chunk, and a place beyond the records.
    EXPECT_EQ(*log.from(log.placeOf(log.begin())), (CaptureChunk{5, 0, 1}));
    EXPECT_EQ(log.from(ChunkLog::Place{1000, 0, 0}), log.end());
}

TEST(ChunkLog, ASilenceOfMoreThan8SecondsCostsAtMostThreeBytesMore) {
    // A byte now and then, each after a silence of 10 s: 3 bytes a record, one more than 2 a byte.
    ChunkLog log;
    for (std::uint32_t k = 1; k <= 1000; ++k) log.add(k * 10'000, 1);
    EXPECT_LE(log.memoryBytes(), 2 * log.byteCount() + 1000);
    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.memoryBytes(), 0u);
    EXPECT_EQ(log.begin(), log.end());
}

}  // namespace
}  // namespace vorn
