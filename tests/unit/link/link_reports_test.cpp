// The checks of short answers (ACK, echo, digits, EOT) with the message and caption of each
// refusal, and a response buffer that reads 0 beyond its capacity.
#include "link/link_reports.h"

#include <gtest/gtest.h>

#include "support/link_support.h"

namespace vorn {
namespace {

using testing::bytes;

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

}  // namespace
}  // namespace vorn
