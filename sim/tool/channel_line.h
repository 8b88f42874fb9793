// A channel line's serial parameters as the module takes them from its basic parameters, and
// the time a character takes on it. The PC side of the line reckons with the same formula when
// its own bytes are on the line, so both agree on every character's time to the nanosecond.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

namespace sim_tool {

enum class Parity : std::uint8_t { none, odd, even };

struct SerialParams {
    int baud = 38400;
    int dataBits = 8;
    Parity parity = Parity::none;
    int stopBits = 1;

    bool operator==(const SerialParams&) const = default;
};

// The serialSetting word (bits 0-3 the baud index 0..8 for 300 .. 76800, bit 4 eight data bits,
// bits 5-6 parity 0x20 odd or 0x60 even, bit 7 two stop bits); 0xFFFF, and a word whose fields
// read as no setting (a baud index above 8, parity bits 0x40, any of bits 8-15), give the
// defaults: 38,400 baud, 8 data bits, no parity, 1 stop bit.
SerialParams serialParamsOf(std::uint16_t serialSetting);
// From the 30 basic-parameter bytes as Write stores them: the word at bytes 4..5, low byte
// first. Fewer bytes than that give the defaults.
SerialParams serialParamsOf(std::span<const std::uint8_t> basicParams);

// The bits of one character: the start bit, the data bits, the parity bit if any, the stop bits.
constexpr int characterBits(const SerialParams& p) {
    return 1 + p.dataBits + (p.parity == Parity::none ? 0 : 1) + p.stopBits;
}

// How long one character lasts: characterBits bit times at the baud rate, in whole nanoseconds
// (rounded down).
constexpr std::chrono::nanoseconds characterTime(const SerialParams& p) {
    return std::chrono::nanoseconds(characterBits(p) * 1'000'000'000LL / p.baud);
}

}  // namespace sim_tool
