/*
 * Frames request bodies for the line and takes the module's answers apart, without touching port
 * or screen. Received bytes go into a ResponseBuffer until EOT, answerBytesDue estimates how many
 * are still to come, and then the checks read the same buffer by fixed positions.
 */
#include "link/link_coding.h"

#include <algorithm>
#include <cstdio>

#include "document/hex_digits.h"

namespace vorn {
namespace {

// Lower case falls outside this rule: 'a' gives 0x61 - 0x37 = 42, so the pair '0', 'a' reads as
// 0x2A, not 0x0A.
int nibble(std::uint8_t c) {
    const int v = static_cast<std::int8_t>(c);  // the module's rule compares signed characters
    return v >= 0x40 ? v - 0x37 : v - 0x30;
}

int nibbleAnyCase(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 0;
}

}  // namespace

std::uint8_t moduleHexPair(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint8_t>((nibble(high) << 4) | nibble(low));
}

std::uint8_t moduleHexPairAnyCase(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint8_t>(nibbleAnyCase(high) * 16 + nibbleAnyCase(low));
}

std::uint16_t wordFromBytes(std::uint8_t low, std::uint8_t high) {
    return static_cast<std::uint16_t>(low + 256 * high);
}

// Twelve characters hold any int with its sign, but only the first two are returned: slot 123
// would give "12".
std::array<char, 2> slotField(int slot) {
    char text[12];
    std::snprintf(text, sizeof text, "%02d", slot);
    return {text[0], text[1]};
}

std::vector<std::uint8_t> framedRequest(std::string_view body) {
    std::vector<std::uint8_t> out;
    out.reserve(body.size() + 4);
    out.push_back(STX);
    std::uint8_t bcc = 0;
    for (char c : body) {
        out.push_back(static_cast<std::uint8_t>(c));
        bcc = static_cast<std::uint8_t>(bcc + static_cast<std::uint8_t>(c));
    }
    const auto digits = hexChars(bcc);
    out.insert(out.end(), digits.begin(), digits.end());
    out.push_back(ETX);
    return out;
}

ResponseBuffer::ResponseBuffer(std::size_t cap) : capacity(std::min(cap, blockCapacity)) {}

void ResponseBuffer::clear() {
    bytes.fill(0);
    count = 0;
}

bool ResponseBuffer::take(std::uint8_t byte) {
    // A full buffer still reports EOT, so an overlong answer ends the wait instead of running into
    // the time limit.
    if (count < capacity) bytes[count++] = byte;
    return byte == EOT;
}

std::size_t answerBytesDue(const ResponseBuffer& r) {
    if (r.count == 0 || r.bytes[r.count - 1] == EOT) return 0;
    std::size_t length = r.count + 1;
    if (r[0] == NAK) length = 6;
    if (r[0] == ACK && r.capacity < ResponseBuffer::blockCapacity) length = 5;
    // The length digits at 6 and 7 can be read only once 8 bytes are in. With "02" there and 10
    // bytes held, length is 15 and 5 are due.
    if (r[0] == ACK && r.capacity == ResponseBuffer::blockCapacity)
        length = r.count < 8 ? 8 : 11 + 2 * std::size_t{moduleHexPairAnyCase(r[6], r[7])};
    return length > r.count ? length - r.count : 1;
}

bool blockAnswerSumMatches(const ResponseBuffer& r, std::size_t n) {
    unsigned sum = 0;
    // With n = 2 the sum covers indexes 1 to 11, and its digits stand at 12 and 13.
    for (std::size_t i = 1; i <= 7 + 2 * n; ++i) sum += r[i];
    return (sum & 0xFF) == moduleHexPair(r[8 + 2 * n], r[9 + 2 * n]);
}

AckCheck checkShortAnswer(const ResponseBuffer& buffer, char letter) {
    const char upper = static_cast<char>(letter - 'a' + 'A');
    if (buffer[1] != static_cast<std::uint8_t>(letter) && buffer[1] != static_cast<std::uint8_t>(upper))
        return AckCheck::wrongLetter;
    // The digits must match the echo as received: an echoed 'Z' needs "5A", although letter is
    // 'z'.
    if (moduleHexPair(buffer[2], buffer[3]) != buffer[1]) return AckCheck::wrongCheck;
    if (buffer[4] != EOT) return AckCheck::noEot;
    return AckCheck::ok;
}

const char* ackCheckText(AckCheck result, char letter) {
    switch (result) {
    case AckCheck::ok:
        return "";
    case AckCheck::wrongLetter:
        return letter == 'z' ? "'Z(z)': no response!!" : "'Y(y)': No response!!";
    case AckCheck::wrongCheck:
        return "BCC isn't coincident!!";
    case AckCheck::noEot:
        return "EOT : No response!!";
    }
    return "";
}

}  // namespace vorn
