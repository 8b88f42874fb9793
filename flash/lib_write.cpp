// Online > Flash Memory > Write (command 128): DLGPROCLIBWRITE, the procedure of "DlgWriteLib",
// which writes the loaded library into the flash of the module in the chosen slot.
#include "flash/lib_write.h"

#include "flash/flash_exchanges.h"
#include "flash/library_file.h"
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

void writeLibrary(ui::Window& dlg) {
    const int slot = ui::selection(dlg, slotList);
    if (slot < 0 || !loadedLibrary.loaded) return;
    writeLibraryToFlash(dlg, slot, loadedLibrary);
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
