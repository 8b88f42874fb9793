/*
 * On OK the store callback runs before the dialog ends; a command other than OK or Cancel returns
 * false.
 */
#include "monitor/setup_dialog.h"

namespace vorn {

bool setupDialogCommand(ui::Window& dlg, const ui::Event& e, void (*store)(ui::Window&)) {
    if (e.id == ui::idOk) {
        store(dlg);
        ui::endDialog(dlg, 1);
        return true;
    }
    if (e.id == ui::idCancel) {
        ui::endDialog(dlg, 0);
        return true;
    }
    return false;
}

}  // namespace vorn
