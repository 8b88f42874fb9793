// Online > Online Change Mode (command 129): DLGPROCSETMODE, the procedure of "DlgSetMode",
// which writes the operating modes into the module in the chosen slot or reads them back with
// the position of its mode switch.
#include <array>
#include <cstdint>
#include <iterator>
#include <span>

#include "flash/flash.h"
#include "flash/flash_blocks.h"
#include "flash/flash_command_block.h"
#include "flash/operating_mode.h"
#include "link/link_reports.h"
#include "link/link_target.h"
#include "link/slot_list.h"
#include "resources/set_mode_ids.h"

namespace vorn {

using namespace setmode;

namespace {

// The radio buttons of each side's modes, by mode number.
constexpr int rs232Radios[] = {rs232UserDefinedRadio, rs232DedicatedRadio, rs232LibraryRadio, rs232PavoRadio};
constexpr int rs422Radios[] = {rs422UserDefinedRadio, rs422DedicatedRadio, rs422LibraryRadio};
constexpr OperatingModeRecord startRecord{0, 0, 0, 1};
// The data bytes of a mode reply: rs232Mode, rs422Mode, channelMode, modeSwitch.
constexpr std::size_t modeReplySize = 4;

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
    const FlashCommand request = writeModeCommand(recordFromControls(dlg));
    if (!sendFlashBlocks(dlg, ui::selection(dlg, slotList), basicArea232, request.bytes().data(),
                         request.count, true))
        return;
    inform(dlg, "Operation Mode Transmission is completed.", "Write");
}

// An offline switch position fixes the modes whatever the module reports; the location shown
// stays as the user chose it.
void readModes(ui::Window& dlg) {
    ui::setText(dlg, modeSwitchText, "");
    const int slot = ui::selection(dlg, slotList);
    const FlashCommand request = readModeCommand(selectedLocation(dlg));
    if (!sendFlashBlocks(dlg, slot, basicArea232, request.bytes().data(), request.count, false)) return;
    std::array<std::uint8_t, modeReplySize> reply{};
    if (receiveFlashBlocks(dlg, slot, frameArea232, reply) == 0) return;
    const int modeSwitch = reply[3];
    OperatingModeRecord r{0, reply[0], reply[1], reply[2]};
    if (const auto fixed = fixedModes(modeSwitch)) r = *fixed;
    ui::setText(dlg, modeSwitchText, modeSwitchLine(modeSwitch));
    showRecord(dlg, r);
    inform(dlg, "Operation mode is received.", "Read");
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
