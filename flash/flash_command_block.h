// The block that carries every flash and mode command to the module: 38 bytes, the first 32
// zero, byte 32 the function, the fields after it depending on the function. Only the bytes up
// to a function's last field are sent.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "flash/operating_mode.h"

namespace vorn {

// Values of flashFunction.
constexpr std::uint8_t writeModeFunction = 0xF1;      // 33 location, 34..36 modes, 37 zero: 38 bytes
constexpr std::uint8_t readModeFunction = 0xF2;       // 33 location: 34 bytes
constexpr std::uint8_t libraryHeaderFunction = 0xF3;  // 33 libraryCode, 34..35 length: 36 bytes
constexpr std::uint8_t readInfoFunction = 0xF4;       // 33 kind: 34 bytes

// The kinds of flash information.
constexpr std::uint8_t libraryInfo = 1;
constexpr std::uint8_t systemInfo = 2;

struct FlashCommandBlock {
    std::array<std::uint8_t, 32> zero{};
    std::uint8_t flashFunction = 0;
    std::array<std::uint8_t, 5> fields{};  // bytes 33..37
};
static_assert(sizeof(FlashCommandBlock) == 38);
static_assert(offsetof(FlashCommandBlock, flashFunction) == 32);
static_assert(offsetof(FlashCommandBlock, fields) == 33);

// A filled block and the number of its bytes that go to the module.
struct FlashCommand {
    FlashCommandBlock block;
    std::uint16_t count = 0;
    std::span<const std::uint8_t> bytes() const {
        return std::span(reinterpret_cast<const std::uint8_t*>(&block), count);
    }
};

FlashCommand writeModeCommand(const OperatingModeRecord& modes);
FlashCommand readModeCommand(std::uint8_t location);
// The low byte of libraryCode, then length low byte first.
FlashCommand libraryHeaderCommand(int libraryCode, std::uint16_t length);
FlashCommand readInfoCommand(std::uint8_t kind);

}  // namespace vorn
