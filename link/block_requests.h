// The characters between STX and the BCC of the block and channel requests.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "document/frame_image.h"

namespace vorn {

constexpr int maxBlockBytes = 60;

// 'z', sub-command ('2' or the abort letter), slot, area digits, more flag, block number,
// length, the data bytes.
std::string blockWriteBody(char subCommand, int slot, int areaCode, bool more, std::uint8_t blockNumber,
                           std::span<const std::uint8_t> data);
// 'z', sub-command ('4' or the abort letter), slot, area digits, block number, "3C".
std::string blockReadBody(char subCommand, int slot, int areaCode, std::uint8_t blockNumber);
// 'z', '3' (Run) or '1' (Stop), slot, '0' and the channel digit.
std::string channelBody(char subCommand, int slot, Side side);

// Block numbers run 0..99 and start again at 0.
constexpr std::uint8_t nextBlockNumber(std::uint8_t n) {
    return n + 1 >= 100 ? 0 : static_cast<std::uint8_t>(n + 1);
}

}  // namespace vorn
