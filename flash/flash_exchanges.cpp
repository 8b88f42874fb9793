#include "flash/flash_exchanges.h"

#include <algorithm>
#include <array>

#include "flash/flash_blocks.h"
#include "flash/flash_command_block.h"
#include "link/link_reports.h"
#include "link/link_target.h"

namespace vorn {
namespace {

constexpr std::size_t infoAreaSize = 100;
constexpr std::size_t descriptionStart = 22;
// The data bytes of a mode reply: rs232Mode, rs422Mode, channelMode, modeSwitch.
constexpr std::size_t modeReplySize = 4;

// The text from data byte 22 up to the first zero; data byte n - 1 is made the zero that ends
// it at the latest. A reply of 22 bytes or fewer carries no description.
std::string replyDescription(std::array<std::uint8_t, infoAreaSize>& area, std::size_t n) {
    area[std::min(n, area.size()) - 1] = 0;
    if (n <= descriptionStart) return {};
    const auto first = area.begin() + descriptionStart;
    return std::string(first, std::find(first, area.end(), std::uint8_t{0}));
}

bool sendCommand(ui::Window& owner, int slot, const FlashCommand& command, bool showProgress) {
    return sendFlashBlocks(owner, slot, basicArea232, command.bytes().data(), command.count, showProgress);
}

}  // namespace

bool writeLibraryToFlash(ui::Window& owner, int slot, const LoadedLibrary& library) {
    if (!sendCommand(owner, slot, libraryHeaderCommand(library.libraryCode, library.length), false))
        return false;
    if (!sendFlashBlocks(owner, slot, frameArea232, library.image.data(), library.length, true)) return false;
    inform(owner, "Lib file transmission is completed.", "Write");
    return true;
}

std::optional<std::string> readFlashDescription(ui::Window& owner, int slot, std::uint8_t kind) {
    if (!sendCommand(owner, slot, readInfoCommand(kind), false)) return std::nullopt;
    std::array<std::uint8_t, infoAreaSize> area{};
    const std::size_t n = receiveFlashBlocks(owner, slot, frameArea232, area);
    if (n == 0) return std::nullopt;
    return replyDescription(area, n);
}

void reportFlashDescriptionReceived(ui::Window& owner) {
    inform(owner, "Lib information is received", "Read");
}

bool writeOperatingModes(ui::Window& owner, int slot, const OperatingModeRecord& modes) {
    if (!sendCommand(owner, slot, writeModeCommand(modes), true)) return false;
    inform(owner, "Operation Mode Transmission is completed.", "Write");
    return true;
}

// An offline switch position fixes the modes whatever the module reports.
std::optional<ModeReading> readOperatingModes(ui::Window& owner, int slot, std::uint8_t location) {
    if (!sendCommand(owner, slot, readModeCommand(location), false)) return std::nullopt;
    std::array<std::uint8_t, modeReplySize> reply{};
    if (receiveFlashBlocks(owner, slot, frameArea232, reply) == 0) return std::nullopt;
    ModeReading r{OperatingModeRecord{0, reply[0], reply[1], reply[2]}, reply[3]};
    if (const auto fixed = fixedModes(r.modeSwitch)) r.modes = *fixed;
    return r;
}

void reportOperatingModesReceived(ui::Window& owner) { inform(owner, "Operation mode is received.", "Read"); }

}  // namespace vorn
