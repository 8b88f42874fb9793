// Online > Flash Memory > Information (command 127): DLGPROCSYSINFO, the procedure of
// "DlgSysInfo", which reads the description of the library or of the operating system held in
// the flash of the module in the chosen slot.
#include "flash/sys_info.h"

#include <cstdint>

#include "flash/flash_command_block.h"
#include "flash/flash_exchanges.h"
#include "link/slot_list.h"
#include "resources/sys_info_ids.h"

namespace vorn {

using namespace sysinfo;

namespace {

void readInformation(ui::Window& dlg) {
    const int slot = ui::selection(dlg, slotList);
    if (slot < 0) return;
    const std::uint8_t kind = ui::isChecked(dlg, libraryRadio) ? libraryInfo : systemInfo;
    const auto description = readFlashDescription(dlg, slot, kind);
    if (!description) return;
    ui::setText(dlg, descriptionText, *description);
    reportFlashDescriptionReceived(dlg);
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
