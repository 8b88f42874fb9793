/*
 * Turns the module's serial setting word into baud rate, data bits, parity and stop bits, giving
 * the defaults for anything it cannot read.
 */
#include "sim/tool/channel_line.h"

namespace sim_tool {
namespace {

constexpr int baudRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 76800};
constexpr std::uint16_t noSetting = 0xFFFF;
constexpr std::size_t settingAt = 4;  // in the 30 bytes: BasicParams offset 6

}  // namespace

// 0xF5 gives 9600 baud (index 5), 8 data bits, even parity and 2 stop bits.
SerialParams serialParamsOf(std::uint16_t w) {
    const unsigned baud = w & 0x0Fu;
    const unsigned parity = w & 0x60u;
    if (w == noSetting || (w & 0xFF00u) != 0 || baud >= std::size(baudRates) || parity == 0x40u) return {};
    SerialParams p;
    p.baud = baudRates[baud];
    p.dataBits = (w & 0x10u) ? 8 : 7;
    p.parity = parity == 0 ? Parity::none : parity == 0x20u ? Parity::odd : Parity::even;
    p.stopBits = (w & 0x80u) ? 2 : 1;
    return p;
}

SerialParams serialParamsOf(std::span<const std::uint8_t> basicParams) {
    // Both bytes of the word must be there before either is read.
    if (basicParams.size() < settingAt + 2) return {};
    return serialParamsOf(
        static_cast<std::uint16_t>(basicParams[settingAt] | basicParams[settingAt + 1] << 8));
}

}  // namespace sim_tool
