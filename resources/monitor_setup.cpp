// The receive monitor's set-up template "MONITORGATE" ("Slot No/Channel Setting").
#include "platform/ui/templates.h"
#include "resources/monitor_setup_ids.h"

namespace vorn::monitorsetup {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// Lays out a small dialog as compile-time data: the control table feeds the template, which a
// namespace-scope object passes to the ui layer. Order matters: the group style on RS_232C opens
// the radio group and the one on OK ends it, so choosing one radio clears only the other.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, -1, "Slot No :", 27, 15, 43, 8},
    {ControlKind::DropDownList, slotList, "", 73, 13, 55, 199, st::vScroll},
    {ControlKind::GroupBox, channelGroup, "Channel", 29, 38, 116, 34},
    {ControlKind::RadioButton, rs232Radio, "RS_232C", 34, 54, 41, 12, st::group},
    {ControlKind::RadioButton, rs422Radio, "RS_422", 94, 54, 42, 12},
    {ControlKind::DefaultButton, okButton, "OK", 32, 85, 50, 14, st::group},
    {ControlKind::Button, cancelButton, "Cancel", 92, 85, 50, 14},
};
// A repeated control id stops the build; -1, for labels nothing looks up, may recur.
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate monitorGate{"MONITORGATE", "Slot No/Channel Setting", 40, 40,      186,
                                         105,           "MS Sans Serif",           8,  nullptr, controls};
const ui::Registered registered{monitorGate};

}  // namespace
}  // namespace vorn::monitorsetup
