// The link's coding: hexadecimal digit pairs both ways, words and slot fields, framed requests
// byte for byte and the bytes still due of an answer begun.
#include "link/link_coding.h"

#include <gtest/gtest.h>

#include "support/link_support.h"

namespace vorn {
namespace {

using testing::bytes;

TEST(LinkCoding, HexPairValues) {
    // high | low | moduleHexPair | moduleHexPairAnyCase
    const struct {
        char high, low;
        std::uint8_t strict, anyCase;
    } cases[] = {
        {'7', 'A', 0x7A, 0x7A}, {'3', 'C', 0x3C, 0x3C}, {'3', 'c', 0x3C, 0x3C},
        {'0', 'a', 0x2A, 0x0A},  // the strict rule knows no lower case: 'a' gives 0x2A
        {'0', '0', 0x00, 0x00}, {'F', 'F', 0xFF, 0xFF}, {'D', 'C', 0xDC, 0xDC},
        {'d', 'c', 0xFC, 0xDC},  // 0x2D << 4 | 0x2C, kept to 8 bits
        {'G', '1', 0x01, 0x01},  // 'G' is 16 for both rules: 16 << 4 and 16 * 16 leave 8 bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moduleHexPair(c.high, c.low), c.strict) << c.high << c.low;
        EXPECT_EQ(moduleHexPairAnyCase(c.high, c.low), c.anyCase) << c.high << c.low;
    }
    EXPECT_EQ(moduleHexPairAnyCase('3', 'C'), moduleHexPairAnyCase('3', 'c'));
}

TEST(LinkCoding, WordsAndSlotFields) {
    EXPECT_EQ(wordFromBytes(0x34, 0x12), 0x1234);
    EXPECT_EQ(wordFromBytes(0xFF, 0x00), 0x00FF);
    EXPECT_EQ(wordFromBytes(0x00, 0xFF), 0xFF00);
    // slot | field
    const struct {
        int slot;
        const char* field;
    } slots[] = {{0, "00"}, {2, "02"}, {9, "09"}, {10, "10"}, {11, "11"}};
    for (const auto& s : slots) {
        const auto f = slotField(s.slot);
        EXPECT_EQ(std::string(f.begin(), f.end()), s.field) << s.slot;
    }
}

TEST(LinkCoding, FramedRequests) {
    // body | the whole request: STX, body, check digits, ETX
    const struct {
        const char* body;
        std::vector<std::uint8_t> request;
    } cases[] = {
        // 0x79 + 0x43 + 0x46 + 0x46 = 0x148, kept to 8 bits
        {"yCFF", bytes({STX, 'y', 'C', 'F', 'F', '4', '8', ETX})},
        {"yDFF", bytes({STX, 'y', 'D', 'F', 'F', '4', '9', ETX})},
        // Stop, slot 0, RS-232C side
        {"z10000", bytes({STX, 'z', '1', '0', '0', '0', '0', '6', 'B', ETX})},
        {"", bytes({STX, '0', '0', ETX})},
    };
    for (const auto& c : cases) EXPECT_EQ(framedRequest(c.body), c.request) << c.body;
}

TEST(LinkCoding, BytesStillDueOfAnAnswerBegun) {
    // capacity | bytes so far | bytes still due
    const struct {
        std::size_t capacity;
        std::vector<std::uint8_t> received;
        std::size_t due;
    } cases[] = {
        {ResponseBuffer::shortCapacity, {}, 0},
        {ResponseBuffer::shortCapacity, bytes({ACK}), 4},                      // ACK, letter, 2 digits, EOT
        {ResponseBuffer::shortCapacity, bytes({ACK, 'z', '7', 'A', EOT}), 0},  // complete
        {ResponseBuffer::shortCapacity, bytes({NAK, '4'}), 4},                 // NAK, 2 code, 2 check, EOT
        {ResponseBuffer::blockCapacity, bytes({ACK, 'z'}), 6},                 // up to the length digits
        // ACK, 'z', more "00", block "00", n = 0x3C: 11 + 120 bytes in all
        {ResponseBuffer::blockCapacity, bytes({ACK, 'z', '0', '0', '0', '0', '3', 'C'}), 123},
        {ResponseBuffer::blockCapacity, bytes({ACK, 'z', '0', '0', '0', '0', '0', '0'}), 3},
        {ResponseBuffer::blockCapacity, bytes({0xFF, 0x13}), 1},  // noise: one at a time
        // more stored than the layout says (an overlong answer): one at a time
        {ResponseBuffer::shortCapacity, bytes({ACK, 'z', '7', 'A', '0', '0'}), 1},
    };
    for (const auto& c : cases) {
        ResponseBuffer r(c.capacity);
        for (std::uint8_t b : c.received) r.take(b);
        EXPECT_EQ(answerBytesDue(r), c.due) << c.received.size() << " bytes, capacity " << c.capacity;
    }
}

}  // namespace
}  // namespace vorn
