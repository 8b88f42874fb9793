// The channel options' values: what --channel, --send-every and --sd take, and the values they
// refuse with a message and exit status 2 (each refusal in a child process of the test).
#ifndef _WIN32

#include "sim/tool/channel_options.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace sim_tool {
namespace {

using namespace std::chrono_literals;
using ::testing::ExitedWithCode;

// "0:232:SD1=1,1,..." with n values.
std::string sdOfCount(int n) {
    std::string value = "0:232:SD1=1";
    // The first value is already in the string, so the loop adds n - 1 more: n = 3 gives
    // "0:232:SD1=1,1,1".
    for (int k = 1; k < n; ++k) value += ",1";
    return value;
}

TEST(ChannelOptions, ValuesTaken) {
    // PATH is everything after the second colon, so a colon of its own stays in it. SIDE becomes
    // the channel index, 232 as 0 and 422 as 1. Slot 11 is taken here, while 12 is refused below.
    const ChannelSetup c = channelSetupOf("--channel", "11:422:/tmp/a:b");
    EXPECT_EQ(c.key, (ChannelKey{11, 1}));
    EXPECT_EQ(c.linkPath, "/tmp/a:b");

    // value | number | name | period
    const struct {
        const char* value;
        // A FRAME read as a number is held here and the name stays empty; otherwise this is
        // nullopt and the text is the name. 0x1 counts as a name, not as hexadecimal.
        std::optional<int> number;
        const char* name;
        std::chrono::milliseconds period;
    } periodic[] = {
        {"0:232:ANSWER:50", std::nullopt, "ANSWER", 50ms},
        {"0:232:63:3600000", 63, "", 3'600'000ms},
        {"0:232:A:B:1", std::nullopt, "A:B", 1ms},  // MS follows the last colon
        {"0:232:0x1:20", std::nullopt, "0x1", 20ms},
    };
    for (const auto& p : periodic) {
        const ChannelExtra e = periodicFrameOf("--send-every", p.value);
        // The checks below dereference periodic, so an empty one has to end the test here.
        ASSERT_TRUE(e.periodic) << p.value;
        EXPECT_EQ(e.key, (ChannelKey{0, 0})) << p.value;
        EXPECT_EQ(e.periodic->number, p.number) << p.value;
        EXPECT_EQ(e.periodic->name, p.name) << p.value;
        EXPECT_EQ(e.periodic->period, p.period) << p.value;
    }

    // The prefix 0x or 0X makes a value hexadecimal, but a leading zero does not make it octal:
    // 010 is 10, not 8.
    const ChannelExtra sd = areaValuesOf("--sd", "2:422:SD4=0,255,0x7f,0XFF,010");
    EXPECT_EQ(sd.key, (ChannelKey{2, 1}));
    EXPECT_EQ(sd.area, "SD4");
    EXPECT_EQ(sd.values, (std::vector<std::uint8_t>{0, 255, 0x7F, 0xFF, 10}));
    EXPECT_EQ(areaValuesOf("--sd", sdOfCount(255)).values, std::vector<std::uint8_t>(255, 1));
}

TEST(ChannelOptions, ValuesRefused) {
    // option | value | the message's end
    const struct {
        const char* option;
        // Owns its text, because sdOfCount returns a temporary that a const char* would outlive.
        std::string value;
        // Searched for as a regular expression in what the child writes to stderr, so a part of
        // the message is enough, and a dot in it matches any character.
        const char* message;
    } cases[] = {
        {"--channel", "0:232:", "--channel: expected SLOT:SIDE:PATH"},
        {"--channel", "12:232:p", "--channel: bad value '12'"},
        {"--channel", "0:485:p", "--channel: SIDE is 232 or 422"},
        {"--send-every", "0:232:64:10", "--send-every: bad value '64'"},
        {"--send-every", "0:232:A:0", "--send-every: bad value '0'"},
        {"--send-every", "0:232:A:3600001", "--send-every: bad value '3600001'"},
        {"--send-every", "0:232:20", "--send-every: expected SLOT:SIDE:FRAME:MS"},
        {"--send-every", "0:232::20", "FRAME is a frame number 0..63 or a name of 1 to 15 characters"},
        {"--send-every", "0:232:ABCDEFGHIJKLMNOP:20", "a name of 1 to 15 characters"},
        {"--sd", "0:232:SD5=1", "--sd: expected SLOT:SIDE:SDn=V,V,... with n 1..4"},
        {"--sd", "0:232:RD1=1", "with n 1..4"},
        {"--sd", "0:232:SD1=256", "--sd: bad value '256'"},
        {"--sd", "0:232:SD1=", "--sd: bad value ''"},
        {"--sd", "0:232:SD1=1,,2", "--sd: bad value ''"},
        {"--sd", "0:232:SD1=0x", "--sd: bad value '0x'"},
        {"--sd", "0:232:SD1=-1", "--sd: bad value '-1'"},
        {"--sd", sdOfCount(256), "--sd: at most 255 values"},
    };
    for (const auto& c : cases) {
        const std::string option = c.option;
        // The results are dropped: a value wrongly taken lets parse return, and EXPECT_EXIT then
        // fails because the child did not exit.
        const auto parse = [&] {
            if (option == "--channel") channelSetupOf(option, c.value);
            if (option == "--send-every") periodicFrameOf(option, c.value);
            if (option == "--sd") areaValuesOf(option, c.value);
        };
        EXPECT_EXIT(parse(), ExitedWithCode(2), c.message) << c.value;
    }
}

TEST(ChannelOptions, ChannelsAreSettledOnceAllOptionsAreRead) {
    const testing_support::TempDir dir;
    std::ofstream("file") << "x";
    sim::ModuleRack rack;
    // Takes the options by value, so that settling changes a copy and the cases can all be built
    // from the same two channels. The rack is shared by reference.
    const auto settle = [&rack](SimOptions options, std::vector<ChannelExtra> extras) {
        settleChannels(options, std::move(extras), rack);
        return options;
    };
    SimOptions two;
    two.channels = {channelSetupOf("--channel", "0:232:a"), channelSetupOf("--channel", "0:422:b")};
    // Each extra goes to the channel with its slot and side, whatever the order they come in. The
    // second SD2 replaces the first as a whole: the result is 8, 9 and not 7, 8, 9.
    const SimOptions settled =
        settle(two, {areaValuesOf("--sd", "0:422:SD2=7"), periodicFrameOf("--send-every", "0:232:X:5"),
                     areaValuesOf("--sd", "0:422:SD2=8,9")});
    EXPECT_TRUE(settled.channels[0].areas.empty());
    ASSERT_EQ(settled.channels[0].periodic.size(), 1u);
    EXPECT_EQ(settled.channels[0].periodic[0].name, "X");
    EXPECT_EQ(settled.channels[1].areas.at("SD2"), (std::vector<std::uint8_t>{8, 9}));  // the last one

    // options | the message's end
    SimOptions twice;
    twice.channels = {channelSetupOf("--channel", "3:232:a"), channelSetupOf("--channel", "3:232:b")};
    SimOptions samePath = two;
    // Both channels now name the path a; the refusal is reported for the second, 0:422.
    samePath.channels[1].linkPath = "a";
    SimOptions linkPath = two;
    // The options' own link path counts as a line too, so it clashes with the second channel's b.
    linkPath.linkPath = "b";
    SimOptions notALink = two;
    notALink.channels[1].linkPath = "file";
    SimOptions traffic = two;
    // The pointer leads to channel index 1 of slot 0, which is the 0:422 that the second channel
    // also claims. It points into the rack, which has to outlive these options.
    traffic.receivedFrames.push_back(ReceivedFrames{&rack.slot(0).channels[1].received, FrameTraffic({})});
    const struct {
        SimOptions options;
        std::vector<ChannelExtra> extras;
        const char* message;
    } cases[] = {
        {twice, {}, "--channel 3:232 is given twice"},
        {samePath, {}, "--channel 0:422: a is named for another line too"},
        {linkPath, {}, "--channel 0:422: b is named for another line too"},
        {notALink, {}, "file exists and is not a symbolic link"},
        {traffic, {}, "--rx-frames 0:422 and --channel 0:422 exclude each other"},
        {two,
         {areaValuesOf("--sd", "1:232:SD1=1")},
         "--sd 1:232: no --channel 1:232 gives that channel a line"},
    };
    for (const auto& c : cases) EXPECT_EXIT(settle(c.options, c.extras), ExitedWithCode(2), c.message);
}

}  // namespace
}  // namespace sim_tool

#endif
