// Online > Flash Memory > Information (command 127): DLGPROCSYSINFO, the procedure of
// "DlgSysInfo", which reads the description of the library or of the operating system held in
// the flash of the module in the chosen slot.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "flash/flash.h"
#include "flash/flash_blocks.h"
#include "flash/flash_command_block.h"
#include "link/link_reports.h"
#include "link/link_target.h"
#include "link/slot_list.h"
#include "resources/sys_info_ids.h"

namespace vorn {

using namespace sysinfo;

namespace {

constexpr std::size_t infoAreaSize = 100;
constexpr std::size_t descriptionStart = 22;

// The text from data byte 22 up to the first zero; data byte n - 1 is made the zero that ends
// it at the latest. A reply of 22 bytes or fewer carries no description.
std::string replyDescription(std::array<std::uint8_t, infoAreaSize>& area, std::size_t n) {
    area[std::min(n, area.size()) - 1] = 0;
    if (n <= descriptionStart) return {};
    const auto first = area.begin() + descriptionStart;
    return std::string(first, std::find(first, area.end(), std::uint8_t{0}));
}

void readInformation(ui::Window& dlg) {
    const int slot = ui::selection(dlg, slotList);
    if (slot < 0) return;
    const std::uint8_t kind = ui::isChecked(dlg, libraryRadio) ? libraryInfo : systemInfo;
    const FlashCommand request = readInfoCommand(kind);
    if (!sendFlashBlocks(dlg, slot, basicArea232, request.bytes().data(), request.count, false)) return;
    std::array<std::uint8_t, infoAreaSize> area{};
    const std::size_t n = receiveFlashBlocks(dlg, slot, frameArea232, area);
    if (n == 0) return;
    ui::setText(dlg, descriptionText, replyDescription(area, n));
    inform(dlg, "Lib information is received", "Read");
}

}  // namespace

bool DLGPROCSYSINFO(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        fillSlotList(dlg, slotList, -1);
        ui::setChecked(dlg, libraryRadio, true);
        return true;
    case ui::EventType::Destroy:
        return true;
    case ui::EventType::Command:
        switch (e.id) {
        case readButton:
            readInformation(dlg);
            return true;
        case cancelButton:
            ui::endDialog(dlg, 1);
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

}  // namespace vorn
