/*
 * The common half of the Read and Write dialogs: it moves a LinkTarget into the controls and back,
 * asks for confirmation and dispatches the buttons. The set-up runs at Init with the caller's
 * target; the start button calls the caller's function, which reads the controls itself. The
 * dialog is not ended after that, so another transfer can follow.
 */
#include "link/comm_read_dialog.h"

#include "document/document_name.h"
#include "link/slot_list.h"
#include "resources/comm_read_ids.h"

namespace vorn {

using namespace commread;

void initCommReadDialog(ui::Window& dlg, const char* commandName, const LinkTarget& t) {
    ui::setText(dlg, startButton, commandName);
    ui::setCaption(dlg, windowTitle(commandName));
    fillSlotList(dlg, slotList, t.slot);
    ui::setFocus(dlg, slotList);
    ui::setChecked(dlg, basicRadio, t.option == 1);
    ui::setChecked(dlg, framesRadio, t.option == 2);
    // An option that is neither 1 nor 2 shows as both, so one radio is checked whatever the target
    // holds.
    ui::setChecked(dlg, allRadio, t.option != 1 && t.option != 2);
}

void readCommReadDialog(ui::Window& dlg, LinkTarget& t) {
    t.slot = static_cast<std::uint16_t>(ui::selection(dlg, slotList));
    t.side = checkedSide(dlg, rs232Radio, rs422Radio) == Side::rs232 ? Side::rs232 : Side::rs422;
    const bool basic = ui::isChecked(dlg, basicRadio);
    const bool frames = ui::isChecked(dlg, framesRadio);
    const bool all = ui::isChecked(dlg, allRadio);
    // With none or several checked the earlier option stays, though slot and side are already
    // stored.
    if (basic + frames + all != 1) return;
    t.option = basic ? 1 : frames ? 2 : 3;
}

std::string currentDocumentPath() { return std::string(fieldText(documentName.filePath)); }

bool confirmTransfer(ui::Window& dlg, const char* text, const char* caption) {
    return ui::messageBox(&dlg, text, caption, ui::Icon::Question, ui::Buttons::OkCancel) == ui::idOk;
}

bool commReadDialogCommand(ui::Window& dlg, const ui::Event& e, void (*start)(ui::Window&)) {
    switch (e.id) {
    case startButton:
        start(dlg);
        return true;
    case cancelButton:
    case ui::idCancel:
        ui::endDialog(dlg, 1);
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
