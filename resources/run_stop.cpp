// The Run/Stop dialog template "COMMOCHANGE": slot and channel, Run, Stop, Close.
#include "platform/ui/templates.h"
#include "resources/run_stop_ids.h"

namespace vorn::runstop {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// Run is the default button, so Enter starts the run action. It also carries st::group, which ends
// the radio pair before it. The buttons use 343 to 345 rather than the 1 and 2 of other dialogs,
// so a handler must test for these ids, Close included.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, -1, "Slot No : ", 10, 10, 40, 8},
    {ControlKind::DropDownList, slotList, "", 52, 8, 60, 120, st::vScroll},
    {ControlKind::GroupBox, typeGroup, "Type", 8, 26, 104, 44},
    {ControlKind::RadioButton, rs232Radio, "RS_232C", 16, 38, 80, 10, st::group},
    {ControlKind::RadioButton, rs422Radio, "RS_422", 16, 52, 80, 10},
    {ControlKind::DefaultButton, runButton, "Run", 124, 8, 50, 14, st::group},
    {ControlKind::Button, stopButton, "Stop", 124, 28, 50, 14},
    {ControlKind::Button, closeButton, "Close", 124, 56, 50, 14},
};
static_assert(ui::idsUnique(controls));

// Close and the Type box both end at 70, within the height of 80.
constexpr ui::DialogTemplate commOChange{
    "COMMOCHANGE", "Change Run/Stop", 30, 30, 184, 80, "MS Sans Serif", 8, nullptr, controls};
const ui::Registered registered{commOChange};

}  // namespace
}  // namespace vorn::runstop
