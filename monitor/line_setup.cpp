// Monitor > Send Frame, first step: MONITOR2PARA, the procedure of "MTR2PARA", asks for the
// line settings of the port the send monitor reads and keeps them in MonitorLineParams.
#include "monitor/line_setup.h"

#include <cstdint>
#include <initializer_list>

#include "monitor/monitor_params.h"
#include "monitor/setup_dialog.h"
#include "resources/line_setup_ids.h"

namespace vorn {

using namespace linesetup;

namespace {

MonitorLineParams& lineOf(const ui::Window& dlg) { return *ui::paramPointer<MonitorLineParams>(dlg.param); }

void fillList(ui::Window& dlg, int id, std::initializer_list<const char*> entries, std::uint8_t selected) {
    for (const char* entry : entries) ui::addItem(dlg, id, entry);
    ui::setSelection(dlg, id, selected);
}

// The selected entry's index; the one kept when nothing is selected.
std::uint8_t chosen(const ui::Window& dlg, int id, std::uint8_t kept) {
    const int index = ui::selection(dlg, id);
    return index >= 0 ? static_cast<std::uint8_t>(index) : kept;
}

void showLine(ui::Window& dlg, const MonitorLineParams& line) {
    fillList(dlg, baudList, {"9600", "19200", "38400"}, line.baudIndex);
    fillList(dlg, dataBitList, {"7", "8"}, line.dataBitsIndex);
    fillList(dlg, parityList, {"None", "Even", "Odd"}, line.parityIndex);
    fillList(dlg, stopBitList, {"1", "2"}, line.stopBitsIndex);
}

void storeLine(ui::Window& dlg) {
    MonitorLineParams& line = lineOf(dlg);
    line.baudIndex = chosen(dlg, baudList, line.baudIndex);
    line.dataBitsIndex = chosen(dlg, dataBitList, line.dataBitsIndex);
    line.stopBitsIndex = chosen(dlg, stopBitList, line.stopBitsIndex);
    line.parityIndex = chosen(dlg, parityList, line.parityIndex);
}

}  // namespace

// The send monitor's set-up dialog ("MTR2PARA"): the line settings of its own port.
bool MONITOR2PARA(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        showLine(dlg, lineOf(dlg));
        return true;
    case ui::EventType::Command:
        return setupDialogCommand(dlg, e, storeLine);
    default:
        return false;
    }
}

}  // namespace vorn
