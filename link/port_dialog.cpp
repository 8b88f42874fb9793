// Option > Port: COMPORT, the procedure of the Port dialog. It only chooses comPortIndex; an
// open port is left alone and the choice is used by the next Connect.
#include "link/connection.h"
#include "resources/port_dialog_ids.h"

namespace vorn {

using namespace portdlg;

bool COMPORT(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        for (int id : {com1Radio, com2Radio, com3Radio, com4Radio}) ui::setChecked(dlg, id, false);
        switch (comPortIndex) {
        case 0:
            ui::setChecked(dlg, com1Radio, true);
            break;
        case 1:
            ui::setChecked(dlg, com2Radio, true);
            break;
        case 2:
            ui::setChecked(dlg, com3Radio, true);
            break;
        default:
            ui::setChecked(dlg, com4Radio, true);
            break;
        }
        return true;
    case ui::EventType::Command:
        if (e.id == okButton) {
            comPortIndex = ui::isChecked(dlg, com1Radio)   ? 0
                           : ui::isChecked(dlg, com2Radio) ? 1
                           : ui::isChecked(dlg, com3Radio) ? 2
                                                           : 3;
            ui::endDialog(dlg, 1);
            return true;
        }
        if (e.id == cancelButton) {
            ui::endDialog(dlg, 0);
            return true;
        }
        return false;
    case ui::EventType::Destroy:
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
