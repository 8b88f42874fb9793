// The character protocol with the module, as pure functions: hexadecimal coding, the block
// check, the framing of a whole request and the check of a short positive answer. Every
// exchange of the link, the monitors and the flash commands is built from these pieces; the
// port they travel on is link/link_port.h, the messages they lead to link/link_reports.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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

// Digit pairs are written with document/hex_digits.h (hexChars, hexText); the module's answers
// are read by its own rules, which give every character a value, digit or not, as the module
// does:
// The byte of two digits by the module's rule: right for '0'..'9' and 'A'..'F'; any other
// character gives c - 0x37 from '@' up, else c - 0x30 (signed characters compared).
std::uint8_t moduleHexPair(std::uint8_t high, std::uint8_t low);
// The byte count of a block answer by the module's rule of either case: a letter counts
// 10 + its place in the alphabet ('g' 16, 'z' 35), any other non-digit 0.
std::uint8_t moduleHexPairAnyCase(std::uint8_t high, std::uint8_t low);
// low + 256 * high.
std::uint16_t wordFromBytes(std::uint8_t low, std::uint8_t high);

// The slot field of a request: the slot's two decimal digits, "00".."11".
std::array<char, 2> slotField(int slot);
// The whole request as it goes on the line: STX, the body characters, the 8-bit sum of the
// body as two digits, ETX.
std::vector<std::uint8_t> framedRequest(std::string_view body);

// The bytes of one answer in arrival order, up to the capacity the exchange fixes. Bytes that
// arrive when it is full are read and dropped; reading past the capacity gives 0.
struct ResponseBuffer {
    static constexpr std::size_t shortCapacity = 6;    // every short exchange
    static constexpr std::size_t blockCapacity = 131;  // a block-read answer of 60 data bytes

    explicit ResponseBuffer(std::size_t capacity = shortCapacity);
    std::uint8_t operator[](std::size_t i) const { return i < capacity ? bytes[i] : 0; }
    void clear();
    // Stores the byte when there is room; true when it is EOT.
    bool take(std::uint8_t byte);

    std::size_t capacity;
    std::size_t count = 0;
    std::array<std::uint8_t, blockCapacity> bytes{};
};

// The fewest bytes that the answer begun in the buffer still needs before its EOT can come, by
// the layouts the module answers in: a negative answer is 6 bytes, a short positive answer 5,
// a block-read answer 8 up to its length digits and then 11 + 2n. 0 when the buffer holds an
// EOT or nothing; 1 while the bytes fit no layout.
std::size_t answerBytesDue(const ResponseBuffer& buffer);

// The check of an answer that carries n data bytes (a block read, a monitor poll): ACK, 7
// characters, the bytes as digit pairs from index 8, then the 8-bit sum of everything between
// ACK and the check as two digits. True when those digits give that sum.
bool blockAnswerSumMatches(const ResponseBuffer& buffer, std::size_t n);

// What the check of a short positive answer found, in the order it looks.
enum class AckCheck : std::uint8_t { ok, wrongLetter, wrongCheck, noEot };
// The answer (starting with ACK) for the command letter 'z' or 'y': the letter echoed in either
// case, two digits giving the code of the echo, EOT.
AckCheck checkShortAnswer(const ResponseBuffer& buffer, char letter);
// The message of a failed check ("Response ACK").
const char* ackCheckText(AckCheck result, char letter);

}  // namespace vorn
