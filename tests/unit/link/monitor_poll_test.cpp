// The receive monitor's exchange: the poll request as it goes on the line, and what the capture
// loop does with each kind of answer.
#include "link/monitor_poll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

TEST(MonitorPoll, RequestBytes) {
    // slot | channel | sequence | the request as it goes on the line
    const struct {
        int slot;
        Side side;
        int sequence;
        const char* body;
        const char* check;
    } cases[] = {
        // 'z' '4' slot(2) area(2) sequence(2) "3C"; check = sum of those ten characters
        {0, Side::rs232, 0,
         "z4005500"
         "3C",
         "4E"},
        {3, Side::rs422, 0x0A,
         "z403660A"
         "3C",
         "64"},
        {9, Side::rs232, 99,
         "z4095563"
         "3C",
         "60"},
        {10, Side::rs232, 1,
         "z4105501"
         "3C",
         "50"},
        {11, Side::rs422, 0x63,
         "z4116663"
         "3C",
         "5B"},
    };
    for (const auto& c : cases) {
        const std::string body = monitorPollBody(c.slot, c.side, c.sequence);
        EXPECT_EQ(body, c.body) << c.slot;
        std::vector<std::uint8_t> expected{STX};
        expected.insert(expected.end(), body.begin(), body.end());
        expected.insert(expected.end(),
                        {static_cast<std::uint8_t>(c.check[0]), static_cast<std::uint8_t>(c.check[1]), ETX});
        EXPECT_EQ(framedRequest(body), expected) << c.slot;
    }
}

ResponseBuffer answerOf(std::uint8_t lead, const std::string& chars, bool eot = true) {
    ResponseBuffer r(ResponseBuffer::blockCapacity);
    r.take(lead);
    for (char c : chars) r.take(static_cast<std::uint8_t>(c));
    if (eot) r.take(EOT);
    return r;
}

TEST(MonitorPoll, AnswersAreJudged) {
    using K = PollOutcome::Kind;
    // lead | characters up to EOT | outcome | message | caption | data bytes | more flag 0
    const struct {
        std::uint8_t lead;
        std::string chars;
        K kind;
        const char* message;
        const char* caption;
        std::vector<std::uint8_t> data;
        bool last;
    } cases[] = {
        // ACK, 'z', more "00", sequence "05", n "02", 41 FF, check of "z00050241FF" = 0x92
        {ACK, "z00050241FF92", K::Data, nullptr, nullptr, {0x41, 0xFF}, true},
        // more "11", n in lower case "0a" is 10: ten bytes 00..09
        {ACK,
         "z11000a00010203040506070809"
         "BA",
         K::Data,
         nullptr,
         nullptr,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         false},
        {ACK,
         "z000100"
         "9B",
         K::Data,
         nullptr,
         nullptr,
         {},
         true},
        {ACK, "z00050241FF93", K::Stop, "BCC Error", "Response : ACK", {}, false},  // check off by one
        {ACK, "z000503414243", K::Stop, "EOT is not recieved.", "Response : ACK", {}, false},  // n 3, 2 sent
        {ACK, "z000501414243", K::Stop, "EOT is not recieved.", "Response : ACK", {}, false},  // n 1, 2 sent
        {NAK, "0161", K::Stop, " Error : 0x01 ", "Response : NAK", {}, false},
        {NAK, "0262", K::PollAgain, nullptr, nullptr, {}, false},
        {NAK, "0363", K::PollAgain, nullptr, nullptr, {}, false},
        {NAK, "4A75", K::PollAgain, nullptr, nullptr, {}, false},
        {NAK, "4B76", K::Stop, "NAK is recived.", "Response : NAK", {}, false},
        {NAK, "4B77", K::Stop, "BCC Error", "Response : NAK", {}, false},
        {NAK, "4B7600", K::Stop, "EOT is not recieved.", "Response : NAK", {}, false},
        {0xFF, "1355", K::PollAgain, nullptr, nullptr, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chars);
        const PollOutcome o = judgeMonitorAnswer(answerOf(c.lead, c.chars));
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_STREQ(o.message, c.message);
        EXPECT_STREQ(o.caption, c.caption);
        EXPECT_EQ(
            std::vector<std::uint8_t>(o.data.begin(), o.data.begin() + static_cast<std::ptrdiff_t>(o.count)),
            c.data);
        EXPECT_EQ(o.lastOfModule, c.last);
    }
}

TEST(MonitorPoll, AnAnswerLongerThanTheBufferStoresNothing) {
    // n "3D" (61) would need 133 bytes: the buffer keeps 131 and the EOT is not among them.
    std::string chars = "z00003D";
    for (int k = 0; k < 61; ++k) chars += "41";
    chars += "00";
    const ResponseBuffer r = answerOf(ACK, chars);
    EXPECT_EQ(r.count, ResponseBuffer::blockCapacity);
    const PollOutcome o = judgeMonitorAnswer(r);
    EXPECT_EQ(o.kind, PollOutcome::Stop);
    EXPECT_EQ(o.count, 0u);
    EXPECT_STREQ(o.message, "EOT is not recieved.");
}

}  // namespace
}  // namespace vorn
