// Monitor > Receive Frame, first step: MONITORDLG, the procedure of "MONITORGATE", asks for the
// slot and channel to watch and keeps them in MonitorGateParams.
#include "monitor/monitor_setup.h"

#include "link/slot_list.h"
#include "monitor/monitor_params.h"
#include "monitor/setup_dialog.h"
#include "resources/monitor_setup_ids.h"

namespace vorn {

using namespace monitorsetup;

namespace {

MonitorGateParams& gateOf(const ui::Window& dlg) { return *ui::paramPointer<MonitorGateParams>(dlg.param); }

void showGate(ui::Window& dlg, const MonitorGateParams& gate) {
    fillSlotList(dlg, slotList, gate.slot);
    ui::setChecked(dlg, rs232Radio, gate.side == Side::rs232);
    ui::setChecked(dlg, rs422Radio, gate.side != Side::rs232);
}

void storeGate(ui::Window& dlg) {
    MonitorGateParams& gate = gateOf(dlg);
    const int slot = ui::selection(dlg, slotList);
    if (slot >= 0) gate.slot = static_cast<std::uint16_t>(slot);
    gate.side = ui::isChecked(dlg, rs232Radio) ? Side::rs232 : Side::rs422;
}

}  // namespace

// The receive monitor's set-up dialog ("MONITORGATE"): the slot and the channel.
bool MONITORDLG(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        showGate(dlg, gateOf(dlg));
        return true;
    case ui::EventType::Command:
        return setupDialogCommand(dlg, e, storeGate);
    default:
        return false;
    }
}

}  // namespace vorn
