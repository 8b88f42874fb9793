// Online > Online Change Mode (command 129): DLGPROCSETMODE, the procedure of "DlgSetMode",
// which writes the operating modes into the module in the chosen slot or reads them back with
// the position of its mode switch.
#include "flash/set_mode.h"

#include <cstdint>
#include <span>

#include "flash/flash_exchanges.h"
#include "flash/operating_mode.h"
#include "link/slot_list.h"
#include "resources/set_mode_ids.h"

namespace vorn {

using namespace setmode;

namespace {

// The radio buttons of each side's modes, by mode number.
constexpr int rs232Radios[] = {rs232UserDefinedRadio, rs232DedicatedRadio, rs232LibraryRadio, rs232PavoRadio};
constexpr int rs422Radios[] = {rs422UserDefinedRadio, rs422DedicatedRadio, rs422LibraryRadio};
constexpr OperatingModeRecord startRecord{0, 0, 0, 1};

// Checks the button of the mode and clears the others; a mode without a button changes none.
void showMode(ui::Window& dlg, std::span<const int> radios, std::uint8_t mode) {
    if (mode >= radios.size()) return;
    for (std::size_t k = 0; k < radios.size(); ++k) ui::setChecked(dlg, radios[k], k == mode);
}

// The index of the first checked button, or the last one when none before it is checked.
std::uint8_t checkedMode(const ui::Window& dlg, std::span<const int> radios) {
    std::size_t k = 0;
    while (k + 1 < radios.size() && !ui::isChecked(dlg, radios[k])) ++k;
    return static_cast<std::uint8_t>(k);
}

// The RS-422 side has a mode of its own only while the channels stand alone.
void updateRs422Group(ui::Window& dlg) {
    const bool on = ui::isChecked(dlg, standAloneRadio);
    ui::setEnabled(dlg, rs422Group, on);
    for (int id : rs422Radios) ui::setEnabled(dlg, id, on);
}

// With the channels interlocked the RS-422 buttons keep what they showed.
void showRecord(ui::Window& dlg, const OperatingModeRecord& r) {
    showMode(dlg, rs232Radios, r.rs232Mode);
    if (r.channelMode != 0) showMode(dlg, rs422Radios, r.rs422Mode);
    ui::setChecked(dlg, standAloneRadio, r.channelMode != 0);
    ui::setChecked(dlg, interlockRadio, r.channelMode == 0);
    updateRs422Group(dlg);
}

std::uint8_t selectedLocation(const ui::Window& dlg) { return ui::selection(dlg, locationList) > 0 ? 1 : 0; }

// The RS-422 mode is read from its buttons also while they are disabled.
OperatingModeRecord recordFromControls(const ui::Window& dlg) {
    OperatingModeRecord r;
    r.location = selectedLocation(dlg);
    r.rs232Mode = checkedMode(dlg, rs232Radios);
    r.rs422Mode = checkedMode(dlg, rs422Radios);
    r.channelMode = ui::isChecked(dlg, standAloneRadio) ? 1 : 0;
    return r;
}

void initDialog(ui::Window& dlg) {
    fillSlotList(dlg, slotList, 0);
    ui::addItem(dlg, locationList, "Local");
    ui::addItem(dlg, locationList, "Remote");
    ui::setSelection(dlg, locationList, 0);
    showRecord(dlg, startRecord);
}

void writeModes(ui::Window& dlg) {
    if (ui::messageBox(&dlg, "Change Operation Mode?", "Write Operation Mode", ui::Icon::Question,
                       ui::Buttons::OkCancel) != ui::idOk)
        return;
    ui::setText(dlg, modeSwitchText, "");
    writeOperatingModes(dlg, ui::selection(dlg, slotList), recordFromControls(dlg));
}

// The location shown stays as the user chose it.
void readModes(ui::Window& dlg) {
    ui::setText(dlg, modeSwitchText, "");
    const auto reading = readOperatingModes(dlg, ui::selection(dlg, slotList), selectedLocation(dlg));
    if (!reading) return;
    ui::setText(dlg, modeSwitchText, modeSwitchLine(reading->modeSwitch));
    showRecord(dlg, reading->modes);
    reportOperatingModesReceived(dlg);
}

}  // namespace

bool DLGPROCSETMODE(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        initDialog(dlg);
        return true;
    case ui::EventType::Destroy:
        return true;
    case ui::EventType::Command:
        switch (e.id) {
        case standAloneRadio:
        case interlockRadio:
        case locationList:
            updateRs422Group(dlg);
            return true;
        case writeButton:
            writeModes(dlg);
            return true;
        case readButton:
            readModes(dlg);
            return true;
        case closeButton:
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
