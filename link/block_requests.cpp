/*
 * Builds request bodies as plain text, numbers as two hex digits, for the port to send. The block
 * requests share one head and differ in what follows it; the channel request has its own layout
 * without area digits.
 */
#include "link/block_requests.h"

#include "document/hex_digits.h"
#include "link/link_coding.h"

namespace vorn {
namespace {

std::string head(char subCommand, int slot, int areaCode) {
    std::string s{'z', subCommand};
    const auto slotDigits = slotField(slot);
    s.append(slotDigits.begin(), slotDigits.end());
    // The tens digit is written twice, which suits areas such as 22 and 44; the units digit of the
    // code is not looked at.
    const char digit = static_cast<char>('0' + areaCode / 10);
    s += digit;
    s += digit;
    return s;
}

}  // namespace

std::string blockWriteBody(char subCommand, int slot, int areaCode, bool more, std::uint8_t blockNumber,
                           std::span<const std::uint8_t> data) {
    std::string s = head(subCommand, slot, areaCode);
    s += more ? "11" : "00";
    s += hexText(blockNumber);
    // The length field is one byte, so callers must pass at most maxBlockBytes of data.
    s += hexText(static_cast<std::uint8_t>(data.size()));
    appendHex(s, data, false);
    return s;
}

std::string blockReadBody(char subCommand, int slot, int areaCode, std::uint8_t blockNumber) {
    std::string s = head(subCommand, slot, areaCode);
    s += hexText(blockNumber);
    // The full block size is asked for each time, even for the last block; the answer tells how
    // many bytes really came.
    s += hexText(static_cast<std::uint8_t>(maxBlockBytes));
    return s;
}

std::string channelBody(char subCommand, int slot, Side side) {
    std::string s{'z', subCommand};
    const auto slotDigits = slotField(slot);
    s.append(slotDigits.begin(), slotDigits.end());
    s += '0';
    s += side == Side::rs232 ? '0' : '1';
    return s;
}

}  // namespace vorn
