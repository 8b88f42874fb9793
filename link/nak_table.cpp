/*
 * Turns a negative answer into the message to show: its two code digits select a table row, the
 * row's reader bits decide whether this exchange may use that text, and otherwise the sixth byte
 * picks one of two general messages.
 */
#include "link/nak_table.h"

namespace vorn {
namespace {

constexpr unsigned everyReader = unsigned(NakReader::shortExchange) | unsigned(NakReader::blockReceive) |
                                 unsigned(NakReader::flashReceive);
constexpr unsigned notBlockReceive = unsigned(NakReader::shortExchange) | unsigned(NakReader::flashReceive);

// code | text | exchanges that know it
constexpr NakText table[] = {
    {0x01, "Error Message 0x01 occured ", everyReader},
    {0x02, "Error Message 0x02 occured ", everyReader},
    {0x03, "Error Message 0x03 occured ", everyReader},
    {0x49, "Vorn is not in flash mode!", notBlockReceive},
    {0x4A, "No Response!", notBlockReceive},
    {0x4B, "Vorn is not in online mode!", notBlockReceive},
    {0xDC, "Invalid Slot Number!", everyReader},
};

}  // namespace

std::span<const NakText> nakTexts() { return table; }

const char* nakText(NakReader reader, const ResponseBuffer& buffer) {
    const std::uint8_t code = moduleHexPair(buffer[1], buffer[2]);
    // Both code and reader must match: 0x4A read by blockReceive (2) meets knownBy 1 | 4 = 5, and
    // 5 & 2 is 0, so the general message is returned.
    for (const NakText& t : table)
        if (t.code == code && (t.knownBy & unsigned(reader))) return t.text;
    return buffer[5] == EOT ? "NAK occured !!" : "EOT : No response !!";
}

}  // namespace vorn
