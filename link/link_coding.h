// The character protocol with the module: hexadecimal coding, the block check, writing a
// request, waiting for the answer and checking or reporting it. Every exchange of the link,
// the monitor and the flash commands is built from these pieces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"

namespace vorn {

// Control bytes of the link.
constexpr std::uint8_t STX = 0x02;  // first byte of a request, not counted in the check
constexpr std::uint8_t ETX = 0x03;  // last byte of a request
constexpr std::uint8_t EOT = 0x04;  // last byte of an answer
constexpr std::uint8_t ACK = 0x06;  // first byte of a positive answer
constexpr std::uint8_t NAK = 0x15;  // first byte of a negative answer

// Time limits over a whole answer, counted from the end of the request.
constexpr std::uint32_t responseTimeLimitMs = 10'000;
constexpr std::uint32_t flashResponseTimeLimitMs = 15'000;

// Writes one byte to the link port (commId); the count written is not examined.
void sendByte(std::uint8_t byte);
// Writes the two digits of hexDigitPair, high digit first.
void sendHexByte(std::uint8_t byte);
// The two upper-case hexadecimal digits of a byte, high nibble first.
std::array<char, 2> hexDigitPair(std::uint8_t byte);
// The byte of two digits as the module writes them ('0'..'9', 'A'..'F'); other characters
// give what the module's own rule gives them (c - 0x37 from '@' up, else c - 0x30).
std::uint8_t hexPairValue(std::uint8_t high, std::uint8_t low);
// The byte of two digits of either case; a character that is neither digit nor letter counts 0.
std::uint8_t hexPairValueAnyCase(std::uint8_t high, std::uint8_t low);
// low + 256 * high.
std::uint16_t wordFromBytes(std::uint8_t low, std::uint8_t high);

// The slot field of a request: the slot's two decimal digits, "00".."11".
std::array<char, 2> slotField(int slot);
// Writes STX, the body characters, their check as two digits, ETX.
void sendRequest(std::string_view body);

// The bytes of one answer in arrival order, up to the capacity the exchange fixes. Bytes that
// arrive when it is full are read and dropped; reading past the capacity gives 0.
struct ResponseBuffer {
    static constexpr std::size_t shortCapacity = 6;    // every short exchange
    static constexpr std::size_t blockCapacity = 131;  // a block-read answer of 60 data bytes

    explicit ResponseBuffer(std::size_t capacity = shortCapacity);
    std::uint8_t operator[](std::size_t i) const { return i < capacity ? bytes[i] : 0; }
    void clear();

    std::size_t capacity;
    std::size_t count = 0;
    std::array<std::uint8_t, blockCapacity> bytes{};
};

// What the wait does each time a read finds no byte.
enum class WhileWaiting : std::uint8_t { Nothing, ClearErrors };
// Reads the answer to the request just written until its EOT (true) or until more than
// limitMs have passed on ui::currentTimeMs (false). Blocks on the port between bytes.
bool awaitResponse(ResponseBuffer& buffer, std::uint32_t limitMs = responseTimeLimitMs,
                   WhileWaiting whileWaiting = WhileWaiting::Nothing);
// A short positive answer for the command letter 'z' or 'y'; otherwise shows why and is false.
bool checkAck(ui::Window& owner, const ResponseBuffer& buffer, char letter);
// Shows the message of a negative or unrecognised answer; always false.
bool reportNak(ui::Window& owner, const ResponseBuffer& buffer);
// The end of every short exchange: checkAck when the answer starts with ACK, else reportNak.
bool finishShortExchange(ui::Window& owner, const ResponseBuffer& buffer, char letter);
// An information box with an OK button: how the link reports outcomes and protocol errors.
void inform(ui::Window& owner, std::string_view text, std::string_view caption);
// "Time Out Error." ("No Response"), shown when awaitResponse gave up.
void reportTimeOut(ui::Window& owner);

}  // namespace vorn
