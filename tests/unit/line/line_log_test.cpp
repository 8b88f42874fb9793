// The line log: every chunk kept in a few bytes beside the bytes themselves, written as a .csv a
// row a chunk, and read back into the same chunks; a text that is not a line log is refused by
// the line that breaks it.
#include "line/line_log.h"

#include <gtest/gtest.h>

namespace vorn::line {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::int64_t start = 1'798'974'487'000'000;

// way | us | us_last | bytes | sent as
std::vector<LineChunk> sample() {
    return {
        {Way::out, 500, 1300, {0x02, 0x52, 0x03}, 0},
        {Way::in, 400, 400, {0x02, 0x57}, -1},  // read before the send had gone out: time goes back
        {Way::in, 2000, 2000, {0x30}, -1},
        {Way::in, 9000, 9000, {}, -1},  // quiet
        {Way::out, 70'000'000'000, 70'000'000'300, {0xFF, 0x00}, -1},
    };
}

bool same(const LineChunk& a, const LineChunk& b) {
    return a.way == b.way && a.us == b.us && a.usLast == b.usLast && a.bytes == b.bytes &&
           a.sentAs == b.sentAs;
}

const char* const sampleCsv =
    "unix_us,us,us_last,direction,offset,count,frame,hex\n"
    "1798974487000500,500,1300,out,0,3,0,025203\n"
    "1798974487000400,400,400,in,0,2,,0257\n"
    "1798974487002000,2000,2000,in,2,1,,30\n"
    "1798974487009000,9000,9000,in,3,0,,\n"
    "1799044487000000,70000000000,70000000300,out,3,2,,FF00\n";

TEST(LineLog, KeepsEveryChunkAndWritesARowEach) {
    LineLog log(start);
    for (const LineChunk& c : sample()) log.add(c);
    const std::vector<LineChunk> back = log.chunks();
    ASSERT_EQ(back.size(), 5u);
    for (std::size_t k = 0; k < back.size(); ++k) EXPECT_TRUE(same(back[k], sample()[k])) << k;
    EXPECT_EQ(log.bytes(Way::in).size(), 3u);
    EXPECT_EQ(log.csv(), sampleCsv);
}

TEST(LineLog, ReadsBackWhatItWrote) {
    LineLog log;
    std::string error;
    ASSERT_TRUE(readLineLog(sampleCsv, log, error)) << error;
    EXPECT_EQ(log.startUnixUs(), start);
    EXPECT_EQ(log.csv(), sampleCsv);
    std::string crlf;
    for (char c : std::string(sampleCsv)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    LineLog again;
    ASSERT_TRUE(readLineLog(crlf, again, error)) << error;
    EXPECT_EQ(again.csv(), sampleCsv);
}

TEST(LineLog, RefusesWhatIsNoLineLogByItsLine) {
    const std::string header = "unix_us,us,us_last,direction,offset,count,frame,hex\n";
    // text | message
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"ms,offset,count,hex\n0,0,1,41\n",
         "line 1: not the header of a line log (unix_us,us,us_last,direction,offset,count,frame,hex)"},
        {header + "10,10,10,in,0,1,,41\n10,20,20,in,0,1,,42\n",
         "line 3: offset does not follow the rows before"},
        {header + "10,10,10,in,0,2,,41\n", "line 2: hex does not hold count bytes"},
        {header + "10,10,10,sideways,0,1,,41\n", "line 2: direction is in or out"},
        {header + "10,10,10,in,0,1,3,41\n", "line 2: bad frame"},
        {header + "10,10,10,out,0,1,64,41\n", "line 2: bad frame"},
        {header + "10,10,5,out,0,1,,41\n", "line 2: us_last before us"},
        {header + "10,10,10,out,0,0,,\n", "line 2: a send of no bytes"},
        {header + "10,10,10,in,0,1,,4G\n", "line 2: hex does not hold count bytes"},
        {header + "10,x,10,in,0,1,,41\n", "line 2: bad time"},
        {header + "10,10,10,in,0,1,41\n", "line 2: expected 8 fields"},
    };
    for (const auto& c : cases) {
        LineLog log;
        std::string error;
        EXPECT_FALSE(readLineLog(c.text, log, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace vorn::line
