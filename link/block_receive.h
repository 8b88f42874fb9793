// Reads one data area of the module, one requested block of at most 60 bytes at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "link/link_port.h"
#include "link/nak_table.h"
#include "link/progress_dialog.h"
#include "platform/ui/ui.h"

namespace vorn {

// What makes 100 percent for the data areas 22 and 44 (the basic-parameter areas are 30 bytes).
enum class ExpectedTotal : std::uint8_t {
    firstWord,   // the first word of the data (the length at the head of a download image)
    firstBlock,  // the data bytes of the first block
};

struct BlockReceiveOptions {
    LinkPort port;
    int slot = 0;
    int areaCode = 0;
    std::uint32_t answerLimitMs = responseTimeLimitMs;
    ProgressTexts progress{"Receiving", "Receiving Data......"};
    std::size_t capacity = 0;  // data bytes the caller's destination holds
    ExpectedTotal total = ExpectedTotal::firstWord;
    NakReader naks = NakReader::blockReceive;
    // Caption of "Unknown Response" and "BCC is incorrect. ".
    const char* errorCaption = "Communication Error";
};

struct ReceivedBlocks {
    std::vector<std::uint8_t> data;  // every block's data bytes in arrival order
    std::size_t firstBlockCount = 0;
};

// Every block until one says no more follow. Nothing after a message, or silently after Cancel
// (an abort request then replaces the next block request). More data than the capacity, or a
// block announcing more than 60 bytes, is refused with "Received data are invalid."
// ("Communication Error").
std::optional<ReceivedBlocks> receiveBlockData(ui::Window& owner, const BlockReceiveOptions& options);

// The blocks of Read on the link's port, put into workImage once the last has arrived: true
// then; otherwise workImage is unchanged (after a message, or silently after Cancel).
bool receiveBlocks(ui::Window& owner, int slot, int areaCode);

}  // namespace vorn
