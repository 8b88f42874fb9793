// A channel line's serial parameters from the serialSetting word of its basic parameters, the
// bits of a character and its time, worked out here by hand; a word that reads as no setting
// gives the defaults.
#ifndef _WIN32

#include "sim/tool/channel_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace sim_tool {
namespace {

using namespace std::chrono_literals;

TEST(ChannelLine, SerialParametersBitsAndCharacterTime) {
    // word | baud | data bits | parity | stop bits | bits a character | its time
    const struct {
        std::uint16_t word;
        int baud;
        int dataBits;
        Parity parity;
        int stopBits;
        int bits;
        std::chrono::nanoseconds time;
    } cases[] = {
        {0x17, 38400, 8, Parity::none, 1, 10, 260'416ns},   // 1e10 / 38400 = 260,416.67
        {0xE5, 9600, 7, Parity::even, 2, 11, 1'145'833ns},  // 1.1e10 / 9600
        {0x30, 300, 8, Parity::odd, 1, 11, 36'666'666ns},   // 1.1e10 / 300
        {0x00, 300, 7, Parity::none, 1, 9, 30'000'000ns},
        {0x98, 76800, 8, Parity::none, 2, 11, 143'229ns},  // 1.1e10 / 76800 = 143,229.17
        {0x62, 1200, 7, Parity::even, 1, 10, 8'333'333ns},
        {0xFFFF, 38400, 8, Parity::none, 1, 10, 260'416ns},  // no setting
        {0x09, 38400, 8, Parity::none, 1, 10, 260'416ns},    // baud index 9
        {0x4F, 38400, 8, Parity::none, 1, 10, 260'416ns},    // baud index 15
        {0x45, 38400, 8, Parity::none, 1, 10, 260'416ns},    // parity bits 0x40
        {0x0117, 38400, 8, Parity::none, 1, 10, 260'416ns},  // a bit of the high byte
    };
    for (const auto& c : cases) {
        const SerialParams p = serialParamsOf(c.word);
        EXPECT_EQ(p, (SerialParams{c.baud, c.dataBits, c.parity, c.stopBits})) << std::hex << c.word;
        EXPECT_EQ(characterBits(p), c.bits) << std::hex << c.word;
        EXPECT_EQ(characterTime(p), c.time) << std::hex << c.word;
    }
}

TEST(ChannelLine, TheWordIsBytesFourAndFiveOfTheBasicParameters) {
    std::vector<std::uint8_t> basic(30, 0);
    basic[4] = 0xE5;  // low byte first
    EXPECT_EQ(serialParamsOf(basic), (SerialParams{9600, 7, Parity::even, 2}));
    basic[5] = 0x01;
    EXPECT_EQ(serialParamsOf(basic), SerialParams{});
    // Fewer bytes than the word needs: the defaults.
    EXPECT_EQ(serialParamsOf(std::vector<std::uint8_t>{0, 0, 0, 0, 0xE5}), SerialParams{});
}

}  // namespace
}  // namespace sim_tool

#endif
