// Sends a byte array into one data area of the module, in blocks of at most 60 bytes, each one
// request that the module acknowledges before the next goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "link/link_port.h"
#include "link/progress_dialog.h"
#include "platform/ui/ui.h"

namespace vorn {

struct BlockSendOptions {
    LinkPort port;
    int slot = 0;
    int areaCode = 0;
    unsigned expectedTotal = 0;  // the bytes that make 100 percent
    std::uint32_t answerLimitMs = responseTimeLimitMs;
    // Without a progress dialog no Cancel is possible; messages are still pumped before each block.
    std::optional<ProgressTexts> progress = ProgressTexts{"Sending", "Sending Data......"};
};

// True when every block was acknowledged. False after a message, or silently after Cancel
// (an abort request then replaces the next block and nothing is awaited).
bool sendBlockData(ui::Window& owner, const BlockSendOptions& options, std::span<const std::uint8_t> data);

// The blocks of Write on the link's port: the percentage against 30 for the basic-parameter
// areas, else against frameDataLength of workImage; 10,000 ms for each answer.
bool sendBlocks(ui::Window& owner, int slot, int areaCode, const std::uint8_t* data, std::size_t count);

}  // namespace vorn
