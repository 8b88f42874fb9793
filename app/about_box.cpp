/*
 * Accepts Init and Destroy without further work, ends the dialog with result 1 on OK or Cancel,
 * and reports everything else as unhandled.
 */
#include "app/about_box.h"

namespace vorn {

bool ABOUT(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
    case ui::EventType::Destroy:
        return true;
    case ui::EventType::Command:
        if (e.id != ui::idOk && e.id != ui::idCancel) return false;
        ui::endDialog(dlg, 1);
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
