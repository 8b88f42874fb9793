// The Port dialog template "PORT" ("COM Port Selection"): the four ports, and beside each the
// device it opens, chosen from a list or typed as a path.
#include "platform/ui/templates.h"
#include "resources/port_dialog_ids.h"

namespace vorn::portdialog {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// The radios come first and together, so that they form one group; the device lists follow.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::GroupBox, portGroup, "", 8, 4, 264, 84},
    {ControlKind::RadioButton, com1Radio, "COM 1", 16, 24, 40, 12, st::group},
    {ControlKind::RadioButton, com2Radio, "COM 2", 16, 39, 40, 12},
    {ControlKind::RadioButton, com3Radio, "COM 3", 16, 54, 40, 12},
    {ControlKind::RadioButton, com4Radio, "COM 4", 16, 69, 40, 12},
    {ControlKind::Label, deviceLabel, "Device:", 64, 12, 120, 8, st::group},
    {ControlKind::DropDown, com1Device, "", 64, 23, 200, 120, st::vScroll},
    {ControlKind::DropDown, com2Device, "", 64, 38, 200, 120, st::vScroll},
    {ControlKind::DropDown, com3Device, "", 64, 53, 200, 120, st::vScroll},
    {ControlKind::DropDown, com4Device, "", 64, 68, 200, 120, st::vScroll},
    {ControlKind::DefaultButton, okButton, "OK", 84, 96, 48, 14, st::group},
    {ControlKind::Button, cancelButton, "Cancel", 148, 96, 48, 14},
};
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate port{"PORT", "COM Port Selection", 60, 40,      280,
                                  118,    "MS Sans Serif",      8,  nullptr, controls};
const ui::Registered registered{port};

}  // namespace
}  // namespace vorn::portdialog
