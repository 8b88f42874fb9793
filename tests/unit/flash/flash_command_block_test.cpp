// The flash and mode command blocks byte by byte: what each builder fills and how many bytes go.
#include "flash/flash_command_block.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 32 zero bytes, then the function byte and its fields.
Bytes block(std::initializer_list<std::uint8_t> fromByte32) {
    Bytes out(32, 0);
    for (std::uint8_t b : fromByte32) out.push_back(b);
    return out;
}

TEST(FlashCommandBlock, EachFunctionFillsItsFieldsAndSendsItsLength) {
    // command built | bytes sent (byte 32 onward after the 32 zero bytes)
    const struct {
        const char* name;
        FlashCommand command;
        Bytes sent;
    } cases[] = {
        // 0xF1: location, rs232Mode, rs422Mode, channelMode, 0
        {"write Remote, Pavo, Library, Stand Alone", writeModeCommand({1, 3, 2, 1}),
         block({0xF1, 1, 3, 2, 1, 0})},
        {"write Local, interlocked", writeModeCommand({0, 1, 2, 0}), block({0xF1, 0, 1, 2, 0, 0})},
        // 0xF2: location
        {"read Remote", readModeCommand(1), block({0xF2, 1})},
        // 0xF3: the code's low byte, the length low byte first
        {"header of 0x1234 bytes", libraryHeaderCommand(0x2A, 0x1234), block({0xF3, 0x2A, 0x34, 0x12})},
        {"header of 65,535 bytes", libraryHeaderCommand(0x1FF, 0xFFFF), block({0xF3, 0xFF, 0xFF, 0xFF})},
        // 0xF4: kind 1 library, 2 operating system
        {"library information", readInfoCommand(libraryInfo), block({0xF4, 1})},
        {"system information", readInfoCommand(systemInfo), block({0xF4, 2})},
    };
    for (const auto& c : cases) {
        const auto sent = c.command.bytes();
        EXPECT_EQ(Bytes(sent.begin(), sent.end()), c.sent) << c.name;
        EXPECT_EQ(c.command.count, c.sent.size()) << c.name;
    }
}

TEST(FlashCommandBlock, BytesAfterTheSentOnesStayZero) {
    const FlashCommand c = readModeCommand(1);
    const auto* all = reinterpret_cast<const std::uint8_t*>(&c.block);
    EXPECT_EQ(Bytes(all + 34, all + 38), Bytes(4, 0));
}

}  // namespace
}  // namespace vorn
