/*
 * Hooks the rack's callbacks so that traffic and stored libraries can be printed while the rack is
 * being served, then walks the slots once more for the closing lines. A flag per slot, set when a
 * library write completes, decides which slots that last walk prints.
 */
#include "sim/tool/sim_report.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "document/crc32.h"

namespace sim_tool {
namespace {

void printHex(const char* label, std::span<const std::uint8_t> bytes) {
    std::printf("%s", label);
    for (std::uint8_t b : bytes) std::printf(" %02X", b);
    std::printf("\n");
    // Flushed line by line, as stdout into a pipe is otherwise held back in blocks.
    std::fflush(stdout);
}

void printLibrary(const sim::ModuleRack& rack, int slot) {
    const sim::SlotState& s = rack.slot(slot);
    // The CRC-32 of checksum tools, so that the stored library can be compared with its file.
    std::printf("library slot %d: code %02X, %zu bytes, crc32 %08X, begins", slot, s.libraryCode & 0xFF,
                s.library.size(), vorn::crc32(s.library));
    const std::size_t shown = std::min<std::size_t>(s.library.size(), 32);
    for (std::size_t k = 0; k < shown; ++k) std::printf(" %02X", s.library[k]);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

SimReport::SimReport(sim::ModuleRack& rack, bool trace) : rack_(rack) {
    if (trace)
        rack.trace = [](sim::Direction d, std::span<const std::uint8_t> bytes) {
            printHex(d == sim::Direction::Request ? "request" : "answer", bytes);
        };
    // The callback captures this, so the report must neither move nor go away while the rack may
    // still call it.
    rack.libraryStored = [this, trace](int slot) {
        libraryWritten_[static_cast<std::size_t>(slot)] = true;
        if (trace) printLibrary(rack_, slot);
    };
}

void SimReport::printLibraries() const {
    for (int slot = 0; slot < sim::slotCount; ++slot)
        if (libraryWritten_[static_cast<std::size_t>(slot)]) printLibrary(rack_, slot);
}

}  // namespace sim_tool
