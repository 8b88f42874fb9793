// Online > Flash Memory > Write (command 128): DLGPROCLIBWRITE, the procedure of "DlgWriteLib",
// which writes the loaded library into the flash of the module in the chosen slot.
#include "flash/flash.h"
#include "flash/flash_blocks.h"
#include "flash/flash_command_block.h"
#include "flash/library_file.h"
#include "link/link_reports.h"
#include "link/link_target.h"
#include "link/slot_list.h"
#include "resources/lib_write_ids.h"

namespace vorn {

using namespace libwrite;

namespace {

void initDialog(ui::Window& dlg) {
    fillSlotList(dlg, slotList, -1);
    if (!loadedLibrary.loaded) return;
    ui::setText(dlg, pathText, loadedLibrary.path);
    ui::setText(dlg, descriptionText, loadedLibrary.description);
}

// The header block announces the library (without a progress dialog); the image follows as
// frame data of the RS-232C side. The sequence stops at the first failure, whose message has
// been shown; blocks already acknowledged stay written in the module.
void writeLibrary(ui::Window& dlg) {
    const int slot = ui::selection(dlg, slotList);
    if (slot < 0 || !loadedLibrary.loaded) return;
    const FlashCommand header = libraryHeaderCommand(loadedLibrary.libraryCode, loadedLibrary.length);
    if (!sendFlashBlocks(dlg, slot, basicArea232, header.bytes().data(), header.count, false)) return;
    if (!sendFlashBlocks(dlg, slot, frameArea232, loadedLibrary.image.data(), loadedLibrary.length, true))
        return;
    inform(dlg, "Lib file transmission is completed.", "Write");
}

}  // namespace

bool DLGPROCLIBWRITE(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        initDialog(dlg);
        return true;
    case ui::EventType::Destroy:
        return true;
    case ui::EventType::Command:
        switch (e.id) {
        case writeButton:
            writeLibrary(dlg);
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
