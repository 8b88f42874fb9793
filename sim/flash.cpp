// The flash and mode commands: library header and library data, flash information, and the
// operating modes with the mode switch.
#include <algorithm>

#include "sim/sim.h"

namespace sim {

// Accepts 32 zero bytes followed by a known code with the exact block length for it. flashCommand
// indexes the block without length tests of its own, so it relies on this check.
bool flash::isCommand(std::span<const std::uint8_t> block) {
    if (block.size() < 34 ||
        !std::all_of(block.begin(), block.begin() + 32, [](std::uint8_t b) { return b == 0; }))
        return false;
    switch (block[32]) {
    case writeMode:
        return block.size() == 38;
    case readMode:
        return block.size() == 34;
    case libraryHeader:
        return block.size() == 36;
    case readInfo:
        return block.size() == 34;
    default:
        return false;
    }
}

// Clearing flashNext first means a refused command leaves nothing pending from the one before.
ModuleRack::Reply ModuleRack::flashCommand(SlotState& s, const std::vector<std::uint8_t>& block) {
    s.flashNext = FlashNext::None;
    switch (block[32]) {
    case flash::writeMode: {
        // Byte 33 is the index into modes, so it is tested before use.
        if (block[33] > 1) return negative(nak::badRequest);
        s.modes[block[33]] = OperatingModes{block[34], block[35], block[36]};
        return shortAck('z');
    }
    case flash::readMode: {
        if (block[33] > 1) return negative(nak::badRequest);
        const OperatingModes& m = s.modes[block[33]];
        s.flashReply = {m.rs232Mode, m.rs422Mode, m.channelMode, static_cast<std::uint8_t>(s.modeSwitch)};
        // Only the acknowledgement is returned now; the four bytes wait in flashReply.
        s.flashNext = FlashNext::Reply;
        return shortAck('z');
    }
    case flash::libraryHeader:
        s.libraryCode = block[33];
        // The length comes low byte first: 0x34, 0x12 gives 0x1234.
        s.libraryLength = static_cast<std::size_t>(block[34] | (block[35] << 8));
        s.flashNext = FlashNext::LibraryData;
        return shortAck('z');
    case flash::readInfo: {
        // The answer is the header of the library (as its file begins) or of the system, with
        // the description at byte 22.
        std::vector<std::uint8_t> header(flash::infoReplySize, 0);
        if (block[33] == 1) {
            // Bounded by both sizes: a longer library is cut off, a shorter one leaves zeros
            // behind it.
            std::copy_n(s.library.begin(), std::min(s.library.size(), header.size()), header.begin());
        } else if (block[33] == 2) {
            // A longer description is cut to its field, so the copy stays within it.
            const std::size_t n = std::min(s.osDescription.size(), flash::descriptionSize);
            std::copy_n(s.osDescription.begin(), n, header.begin() + flash::descriptionOffset);
        } else {
            return negative(nak::badRequest);
        }
        s.flashReply = std::move(header);
        s.flashNext = FlashNext::Reply;
        return shortAck('z');
    }
    default:
        return negative(nak::unknownCommand);
    }
}

}  // namespace sim
