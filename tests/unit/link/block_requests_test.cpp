// The bodies of the block transfer requests, byte for byte, and block numbers that run to 99
// and start again.
#include "link/block_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn {
namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(BlockRequests, Bodies) {
    const std::vector<std::uint8_t> thirty(30, 0xA5);
    const std::vector<std::uint8_t> two{0x00, 0xFF};
    // body built -> characters between STX and the check
    const struct {
        std::string body;
        std::string expected;
    } table[] = {
        // 'z', sub-command, slot, area, more, block number, length, data
        {blockWriteBody('2', 0, 11, false, 0, thirty),
         "z20011"
         "00"
         "00"
         "1E" +
             repeat("A5", 30)},
        {blockWriteBody('2', 3, 44, true, 10, two),
         "z20344"
         "11"
         "0A"
         "02"
         "00FF"},
        {blockWriteBody('*', 11, 22, false, 99, two),
         "z*1122"
         "00"
         "63"
         "02"
         "00FF"},
        {blockWriteBody(')', 10, 33, false, 0, {}),
         "z)1033"
         "00"
         "00"
         "00"},
        // 'z', sub-command, slot, area, block number, the largest length
        {blockReadBody('4', 0, 11, 0),
         "z40011"
         "00"
         "3C"},
        {blockReadBody('4', 9, 22, 4),
         "z40922"
         "04"
         "3C"},
        {blockReadBody('*', 11, 44, 100 - 1),
         "z*1144"
         "63"
         "3C"},
        // 'z', Run '3' or Stop '1', slot, '0' and the channel digit
        {channelBody('1', 0, Side::rs232), "z10000"},
        {channelBody('3', 2, Side::rs422), "z30201"},
        {channelBody('3', 10, Side{999}), "z31001"},
    };
    for (const auto& row : table) EXPECT_EQ(row.body, row.expected);
}

TEST(BlockRequests, BlockNumbersRunToNinetyNine) {
    EXPECT_EQ(nextBlockNumber(0), 1);
    EXPECT_EQ(nextBlockNumber(98), 99);
    EXPECT_EQ(nextBlockNumber(99), 0);
}

}  // namespace
}  // namespace vorn
