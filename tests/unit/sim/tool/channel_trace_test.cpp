// The channel's trace lines, every kind, with a name that holds control bytes; the local clock's
// form.
#ifndef _WIN32

#include "sim/tool/channel_trace.h"

#include <gtest/gtest.h>

#include <regex>

namespace sim_tool {
namespace {

using namespace std::chrono_literals;
using Kind = ChannelEvent::Kind;
using vorn::frames::Verdict;

TEST(ChannelTrace, LinesOfEveryKind) {
    // event | the line
    const struct {
        // Members left out of the braces keep their defaults; without a response, for example, the
        // tx line ends after the verdict. The 260,416 ns are 0.260416 ms, shown with three
        // decimals as 0.260. The bytes 01 and 7F of a name come out as the visible text \x01 and
        // \x7F.
        ChannelEvent event;
        const char* line;
    } cases[] = {
        {{.kind = Kind::received, .frame = 3, .name = "SCALE_RX", .verdict = Verdict::ok},
         "12:34:56.000001 channel 2:422 rx #3 SCALE_RX ok"},
        {{.kind = Kind::received, .frame = 0, .name = "A\x01\x7F", .verdict = Verdict::notChecked},
         "12:34:56.000001 channel 2:422 rx #0 A\\x01\\x7F not checked"},
        {{.kind = Kind::notAnswered, .frame = 3, .name = "SCALE_RX", .verdict = Verdict::bad},
         "12:34:56.000001 channel 2:422 rx #3 SCALE_RX bad: not answered"},
        {{.kind = Kind::unknown, .bytes = 3}, "12:34:56.000001 channel 2:422 rx unknown 3 bytes"},
        {{.kind = Kind::incomplete, .frame = 63, .name = "S", .bytes = 4},
         "12:34:56.000001 channel 2:422 rx incomplete #63 S 4 bytes"},
        {{.kind = Kind::sent, .frame = 1, .name = "ANSWER", .verdict = Verdict::ok, .response = 260'416ns},
         "12:34:56.000001 channel 2:422 tx #1 ANSWER ok response 0.260 ms"},
        {{.kind = Kind::sent, .frame = 1, .name = "ANSWER", .verdict = Verdict::none},
         "12:34:56.000001 channel 2:422 tx #1 ANSWER none"},
        {{.kind = Kind::stopped, .bytes = 9}, "12:34:56.000001 channel 2:422 stopped: 9 bytes dropped"},
        {{.kind = Kind::note, .text = "send-every X skipped"},
         "12:34:56.000001 channel 2:422 send-every X skipped"},
    };
    // The time is passed in as text, so the expected lines do not depend on a clock. Channel index
    // 1 of slot 2 is written 2:422.
    for (const auto& c : cases) EXPECT_EQ(traceLine("12:34:56.000001", channelName(2, 1), c.event), c.line);
    EXPECT_EQ(channelName(0, 0), "0:232");
}

TEST(ChannelTrace, TheLocalClockShowsMicroseconds) {
    const LocalClock clock;
    const sim::TimePoint t = sim::Clock::now();
    const std::string a = clock.text(t);
    // regex_match has to match the whole text, so anything before the hours or after the six
    // decimals fails.
    EXPECT_TRUE(std::regex_match(a, std::regex(R"(\d\d:\d\d:\d\d\.\d{6})"))) << a;
    // The same moment is the same text; 1 s later the seconds moved on and the microseconds stay.
    EXPECT_EQ(clock.text(t), a);
    // Position 8 is the dot after HH:MM:SS, so only the fraction is compared. The part before it
    // may change in more than the seconds, as when 12:34:59 becomes 12:35:00.
    EXPECT_EQ(clock.text(t + 1s).substr(8), a.substr(8));
}

}  // namespace
}  // namespace sim_tool

#endif
