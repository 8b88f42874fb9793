// Option > Port: COMPORT, the procedure of the Port dialog. It chooses comPortIndex (an open
// port is left alone and the choice is used by the next Connect) and, beside each port, the
// device it opens: the system's default, one of the system's serial ports as they are now, the
// simulated module, or any device path typed into the field (a pseudo-terminal, a link such as
// /dev/serial/by-id/..., a device the system does not list). The choices are kept in the user's
// settings; VORN_COMn, when set, decides for its port and the list only shows it.
#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "link/connection.h"
#include "link/link_state.h"
#include "platform/comm/comm.h"
#include "resources/port_dialog_ids.h"
#include "settings/port_settings.h"

namespace vorn {

using namespace portdialog;

namespace {

constexpr std::array<int, comm::portCount> radios{com1Radio, com2Radio, com3Radio, com4Radio};
constexpr std::array<int, comm::portCount> deviceLists{com1Device, com2Device, com3Device, com4Device};
constexpr const char* simDevice = "sim";

// The device of each entry of the four lists, and the ports whose device is decided elsewhere
// (the link layer's state).
auto& choices = linkState.portChoices;
auto& fixed = linkState.portFixed;

// "/dev/ttyUSB0 (USB-Serial Controller, Prolific, SN 1234)", with what the system knows.
std::string describe(const comm::SystemPort& p) {
    std::string details;
    for (const std::string& part :
         {p.description, p.manufacturer, p.serialNumber.empty() ? "" : "SN " + p.serialNumber})
        if (!part.empty()) details += (details.empty() ? "" : ", ") + part;
    return details.empty() ? p.device : p.device + " (" + details + ")";
}

void addChoice(ui::Window& dlg, int index, const std::string& text, const std::string& device) {
    ui::addItem(dlg, deviceLists[index], text);
    choices[index].push_back(device);
}

void fillDeviceList(ui::Window& dlg, int index, const std::vector<comm::SystemPort>& ports) {
    choices[index].clear();
    const std::string env = comm::environmentDevice(index);
    const std::string assigned = assignedDevice(index);
    const std::string opens = comm::portDevice(index);
    fixed[index] = !env.empty() || opens != (assigned.empty() ? comm::defaultDevice(index) : assigned);
    if (fixed[index]) {
        const std::string by =
            !env.empty() ? "VORN_COM" + std::to_string(index + 1) : std::string("this run");
        addChoice(dlg, index, opens + " (set by " + by + ")", opens);
        ui::setSelection(dlg, deviceLists[index], 0);
        ui::setEnabled(dlg, deviceLists[index], false);
        return;
    }
    addChoice(dlg, index, "Default: " + comm::defaultDevice(index), "");
    bool listed = assigned.empty();
    for (const comm::SystemPort& p : ports) {
        addChoice(dlg, index, describe(p), p.device);
        listed = listed || p.device == assigned;
    }
    addChoice(dlg, index, "Simulated module (sim)", simDevice);
    listed = listed || assigned == simDevice;
    // A device the system does not list may still be there (a pseudo-terminal, a link to one):
    // only one that is missing is marked so.
    std::error_code ec;
    if (!listed)
        addChoice(dlg, index,
                  std::filesystem::exists(assigned, ec) ? assigned : assigned + " (not present now)",
                  assigned);
    for (std::size_t k = 0; k < choices[index].size(); ++k)
        if (choices[index][k] == assigned) ui::setSelection(dlg, deviceLists[index], static_cast<int>(k));
}

// The device of what the field of port i holds: an entry of its list as the list shows it,
// else the text typed, without the blanks around it (nothing: the default). A path that does
// not exist is kept as well; Connect then says why it does not open.
std::string chosenDevice(const ui::Window& dlg, int i) {
    const int k = ui::selection(dlg, deviceLists[i]);
    if (k >= 0 && static_cast<std::size_t>(k) < choices[i].size())
        return choices[i][static_cast<std::size_t>(k)];
    const std::string text = ui::getText(dlg, deviceLists[i]);
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Keeps the devices the user chose; false (after a message) when the settings cannot be written.
bool keepDevices(ui::Window& dlg) {
    for (int i = 0; i < comm::portCount; ++i) {
        if (fixed[i]) continue;
        const std::string device = chosenDevice(dlg, i);
        if (device == assignedDevice(i)) continue;
        if (assignDevice(i, device)) continue;
        ui::messageBox(&dlg, "The choice of devices could not be kept in the settings.", "COM Port Selection",
                       ui::Icon::Exclamation, ui::Buttons::Ok);
        return false;
    }
    return true;
}

}  // namespace

bool COMPORT(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init: {
        for (int id : radios) ui::setChecked(dlg, id, false);
        // An index out of range checks the last port, as the radios' else-chain reads it back.
        ui::setChecked(
            dlg,
            radios[comPortIndex >= 0 && comPortIndex < comm::portCount ? comPortIndex : comm::portCount - 1],
            true);
        const std::vector<comm::SystemPort> ports = comm::systemPorts();
        for (int i = 0; i < comm::portCount; ++i) fillDeviceList(dlg, i, ports);
        return true;
    }
    case ui::EventType::Command:
        if (e.id == okButton) {
            if (!keepDevices(dlg)) return true;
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
