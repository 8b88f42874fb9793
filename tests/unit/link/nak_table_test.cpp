// The NAK table: the text of each code for the short exchanges, block reception and flash
// reception, and an unknown code or an answer without EOT in its sixth byte.
#include "link/nak_table.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

ResponseBuffer answer(std::initializer_list<std::uint8_t> bytes) {
    ResponseBuffer r(ResponseBuffer::blockCapacity);
    for (std::uint8_t b : bytes) r.take(b);
    return r;
}

TEST(NakTable, EachExchangeKnowsItsCodes) {
    // code digits | short exchanges | block reception | flash reception
    const struct {
        char high, low;
        const char* shortText;
        const char* blockText;
        const char* flashText;
    } cases[] = {
        {'0', '1', "Error Message 0x01 occured ", "Error Message 0x01 occured ",
         "Error Message 0x01 occured "},
        {'0', '3', "Error Message 0x03 occured ", "Error Message 0x03 occured ",
         "Error Message 0x03 occured "},
        {'4', '9', "Vorn is not in flash mode!", "NAK occured !!", "Vorn is not in flash mode!"},
        {'4', 'A', "No Response!", "NAK occured !!", "No Response!"},
        {'4', 'B', "Vorn is not in online mode!", "NAK occured !!", "Vorn is not in online mode!"},
        {'D', 'C', "Invalid Slot Number!", "Invalid Slot Number!", "Invalid Slot Number!"},
        {'7', '7', "NAK occured !!", "NAK occured !!", "NAK occured !!"},
    };
    for (const auto& c : cases) {
        // NAK, code, two check characters, EOT in the sixth byte
        const ResponseBuffer r = answer({NAK, std::uint8_t(c.high), std::uint8_t(c.low), '0', '0', EOT});
        // The check characters '0' '0' match none of the codes ('4' + 'B' would be 76), so the
        // text must be picked without verifying them.
        EXPECT_STREQ(nakText(NakReader::shortExchange, r), c.shortText) << c.high << c.low;
        EXPECT_STREQ(nakText(NakReader::blockReceive, r), c.blockText) << c.high << c.low;
        EXPECT_STREQ(nakText(NakReader::flashReceive, r), c.flashText) << c.high << c.low;
    }
}

TEST(NakTable, AnUnknownCodeWithoutEotInTheSixthByte) {
    // NAK, code 0x4B, three characters, EOT
    const ResponseBuffer r = answer({NAK, '4', 'B', '0', '0', 'x', EOT});
    // EOT comes seventh here. Block reception has no text for 4B and falls back on looking at the
    // sixth byte, while the short exchange answers from its list.
    EXPECT_STREQ(nakText(NakReader::blockReceive, r), "EOT : No response !!");
    EXPECT_STREQ(nakText(NakReader::shortExchange, r), "Vorn is not in online mode!");
}

}  // namespace
}  // namespace vorn
