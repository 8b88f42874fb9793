#include "link/link_coding.h"

#include <gtest/gtest.h>

#include "support/link_support.h"

namespace vorn {
namespace {

using testing::bytes;

TEST(LinkCoding, HexDigitPair) {
    // byte | high digit | low digit
    const struct {
        std::uint8_t value;
        char high, low;
    } cases[] = {
        {0x00, '0', '0'}, {0x9F, '9', 'F'}, {0xFF, 'F', 'F'}, {0x48, '4', '8'}, {0xA0, 'A', '0'},
    };
    for (const auto& c : cases) {
        const auto digits = hexDigitPair(c.value);
        EXPECT_EQ(digits[0], c.high) << int(c.value);
        EXPECT_EQ(digits[1], c.low) << int(c.value);
    }
}

TEST(LinkCoding, HexPairValues) {
    // high | low | hexPairValue | hexPairValueAnyCase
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
        EXPECT_EQ(hexPairValue(c.high, c.low), c.strict) << c.high << c.low;
        EXPECT_EQ(hexPairValueAnyCase(c.high, c.low), c.anyCase) << c.high << c.low;
    }
    EXPECT_EQ(hexPairValueAnyCase('3', 'C'), hexPairValueAnyCase('3', 'c'));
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

class AnswerChecks : public ::testing::Test {
protected:
    void SetUp() override { ui::headless().reset(); }
    testing::Owner owner;
};

TEST_F(AnswerChecks, ShortAnswersAndTheirMessages) {
    // answer bytes (capacity 6) | command letter | accepted | message | caption
    const struct {
        std::vector<std::uint8_t> answer;
        char letter;
        bool accepted;
        const char* text;
        const char* caption;
    } cases[] = {
        // ACK, echo 'Z', digits of 0x5A, EOT
        {bytes({ACK, 'Z', '5', 'A', EOT}), 'z', true, "", ""},
        // ACK, echo 'z', digits of 0x7A, EOT
        {bytes({ACK, 'z', '7', 'A', EOT}), 'z', true, "", ""},
        // ACK, echo 'z', digits of 'Z' instead of 'z'
        {bytes({ACK, 'z', '5', 'A', EOT}), 'z', false, "BCC isn't coincident!!", "Response ACK"},
        // ACK, echo 'z', digits, an extra character where EOT belongs
        {bytes({ACK, 'z', '7', 'A', 'x', EOT}), 'z', false, "EOT : No response!!", "Response ACK"},
        // ACK, echo of the wrong letter
        {bytes({ACK, 'y', '7', '9', EOT}), 'z', false, "'Z(z)': no response!!", "Response ACK"},
        {bytes({ACK, 'z', '7', 'A', EOT}), 'y', false, "'Y(y)': No response!!", "Response ACK"},
        // ACK, 'Y' with the digits of 'y'
        {bytes({ACK, 'Y', '7', '9', EOT}), 'y', false, "BCC isn't coincident!!", "Response ACK"},
        // NAK, code digits, check digits ('4' + 'B' = 0x76), EOT
        {bytes({NAK, '4', 'B', '7', '6', EOT}), 'z', false, "Vorn is not in online mode!", "Response NAK"},
        {bytes({NAK, '0', '1', '6', '1', EOT}), 'z', false, "Error Message 0x01 occured ", "Response NAK"},
        {bytes({NAK, '0', '2', '6', '2', EOT}), 'z', false, "Error Message 0x02 occured ", "Response NAK"},
        {bytes({NAK, '0', '3', '6', '3', EOT}), 'z', false, "Error Message 0x03 occured ", "Response NAK"},
        {bytes({NAK, '4', '9', '7', 'D', EOT}), 'z', false, "Vorn is not in flash mode!", "Response NAK"},
        {bytes({NAK, '4', 'A', '7', '5', EOT}), 'z', false, "No Response!", "Response NAK"},
        {bytes({NAK, 'D', 'C', '8', '7', EOT}), 'z', false, "Invalid Slot Number!", "Response NAK"},
        // NAK, an unlisted code, two characters, EOT in the sixth byte
        {bytes({NAK, '7', '7', '6', 'E', EOT}), 'z', false, "NAK occured !!", "Response NAK"},
        // NAK, an unlisted code, three characters, EOT: the sixth byte is no EOT
        {bytes({NAK, '7', '7', '6', 'E', 'x', EOT}), 'z', false, "EOT : No response !!", "Response NAK"},
        // noise, EOT
        {bytes({0xFF, 0x13, 0x55, EOT}), 'y', false, "Unknown Response !!", "Response Error"},
    };
    for (const auto& c : cases) {
        ui::headless().reset();
        ResponseBuffer buffer(ResponseBuffer::shortCapacity);
        for (std::size_t i = 0; i < c.answer.size() && i < buffer.capacity; ++i)
            buffer.bytes[i] = c.answer[i];
        EXPECT_EQ(finishShortExchange(owner.window, buffer, c.letter), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_TRUE(ui::headless().messages.empty());
            continue;
        }
        ASSERT_EQ(ui::headless().messages.size(), 1u) << c.text;
        const ui::MessageRecord& m = ui::headless().messages[0];
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.caption, c.caption);
        EXPECT_EQ(m.icon, ui::Icon::Information);
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
    }
}

TEST_F(AnswerChecks, BufferReadsZeroBeyondItsCapacity) {
    ResponseBuffer buffer(ResponseBuffer::shortCapacity);
    buffer.bytes[6] = EOT;  // outside the capacity: never seen
    EXPECT_EQ(buffer[6], 0);
    EXPECT_EQ(ResponseBuffer(1000).capacity, ResponseBuffer::blockCapacity);
}

// awaitResponse against the in-process module.
class AwaitResponse : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        testing::mapPorts({"sim"});
        commId = comm::openComm("COM1", linkReceiveQueue, linkTransmitQueue);
        ASSERT_GE(commId, 0);
    }
    void TearDown() override { testing::restorePorts(); }
    sim::ModuleRack& rack = comm::simRack();
};

TEST_F(AwaitResponse, RequestGoesOutFramedAndTheAnswerEndsAtEot) {
    sendRequest("yCFF");
    ASSERT_EQ(rack.requests().size(), 1u);
    // STX, 'y' 'C' 'F' 'F', check 0x148 -> '4' '8', ETX
    EXPECT_EQ(rack.requests()[0], bytes({STX, 'y', 'C', 'F', 'F', '4', '8', ETX}));
    ResponseBuffer buffer;
    ASSERT_TRUE(awaitResponse(buffer));
    EXPECT_EQ(buffer.count, 5u);
    // ACK, 'y', digits of 0x79, EOT
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.bytes.begin(), buffer.bytes.begin() + 5),
              bytes({ACK, 'y', '7', '9', EOT}));
}

TEST_F(AwaitResponse, AnswerLongerThanTheCapacityKeepsItsStartAndStillEndsAtEot) {
    rack.slot(0).channels[0].basicParams.assign(30, 0x11);
    sendRequest("z40011003C");  // block read of area 11, slot 0, block 0: a 71-byte answer
    ResponseBuffer buffer(ResponseBuffer::shortCapacity);
    ASSERT_TRUE(awaitResponse(buffer));
    EXPECT_EQ(buffer.count, 6u);
    // ACK, one character, more flag "00", block number "00"
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.bytes.begin(), buffer.bytes.begin() + 6),
              bytes({ACK, 'z', '0', '0', '0', '0'}));
    std::uint8_t rest = 0;
    EXPECT_EQ(comm::readComm(commId, &rest, 1), 0) << "the answer was read to its EOT";
}

TEST_F(AwaitResponse, LimitCoversTheWholeAnswerOnTheInjectedClock) {
    // clock start (near the wrap of 32 bits) | clock after the start | answer delay (ms) | result
    const struct {
        std::uint32_t start, later;
        std::uint32_t delayMs;
        bool answered;
    } cases[] = {
        {1000, 1000 + 10'000, 30, true},                  // exactly 10,000 ms is still in time
        {1000, 1000 + 10'001, 30, false},                 // one more and the wait gives up
        {0xFFFF'FF00u, 0xFFFF'FF00u + 10'000, 30, true},  // unsigned difference across the wrap
        {0xFFFF'FF00u, 0xFFFF'FF00u + 10'001, 0, false},  // even an answer that is there is too late
    };
    for (const auto& c : cases) {
        rack.faults.delayMs = c.delayMs;
        sendRequest("yCFF");
        bool first = true;
        ui::setClock([&] {
            const std::uint32_t t = first ? c.start : c.later;
            first = false;
            return t;
        });
        ResponseBuffer buffer;
        EXPECT_EQ(awaitResponse(buffer), c.answered) << c.start << " " << c.later;
        ui::setClock({});
        rack.takeAll();
    }
}

TEST_F(AwaitResponse, SilenceEndsInFalse) {
    rack.faults.noAnswer = true;
    testing::ManualClock clock{0, 1500};
    clock.install();
    sendRequest("yCFF");
    ResponseBuffer buffer;
    EXPECT_FALSE(awaitResponse(buffer));
    EXPECT_GT(clock.now, 10'000u);
    EXPECT_EQ(buffer.count, 0u);
}

}  // namespace
}  // namespace vorn
