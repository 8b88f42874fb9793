/*
 * Builds the command blocks: a shared helper sets the function and the byte count, then each
 * builder fills the fields its function uses and leaves the rest zero.
 */
#include "flash/flash_command_block.h"

namespace vorn {
namespace {

// The count must reach the last field the builder fills, or that field is not sent.
FlashCommand command(std::uint8_t function, std::uint16_t count) {
    FlashCommand c;
    c.block.flashFunction = function;
    c.count = count;
    return c;
}

}  // namespace

FlashCommand writeModeCommand(const OperatingModeRecord& modes) {
    FlashCommand c = command(writeModeFunction, 38);
    c.block.fields = {modes.location, modes.rs232Mode, modes.rs422Mode, modes.channelMode, 0};
    return c;
}

FlashCommand readModeCommand(std::uint8_t location) {
    FlashCommand c = command(readModeFunction, 34);
    c.block.fields[0] = location;
    return c;
}

FlashCommand libraryHeaderCommand(int libraryCode, std::uint16_t length) {
    // 36 is the 32 zero bytes, the function and three fields. A length of 300 (0x012C) goes out as
    // 0x2C, 0x01.
    FlashCommand c = command(libraryHeaderFunction, 36);
    c.block.fields[0] = static_cast<std::uint8_t>(libraryCode & 0xFF);
    c.block.fields[1] = static_cast<std::uint8_t>(length & 0xFF);
    c.block.fields[2] = static_cast<std::uint8_t>(length >> 8);
    return c;
}

FlashCommand readInfoCommand(std::uint8_t kind) {
    FlashCommand c = command(readInfoFunction, 34);
    c.block.fields[0] = kind;
    return c;
}

}  // namespace vorn
