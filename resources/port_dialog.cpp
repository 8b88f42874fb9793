// The Port dialog template "PORT" ("COM Port Selection").
#include "platform/ui/templates.h"
#include "resources/port_dialog_ids.h"

namespace vorn::portdlg {
namespace {

using ui::ControlKind;
namespace st = ui::style;

constexpr ui::ControlTemplate controls[] = {
    {ControlKind::GroupBox, portGroup, "", 8, 4, 124, 44},
    {ControlKind::RadioButton, com1Radio, "COM 1", 20, 16, 40, 12, st::group},
    {ControlKind::RadioButton, com2Radio, "COM 2", 76, 16, 40, 12},
    {ControlKind::RadioButton, com3Radio, "COM 3", 20, 30, 40, 12},
    {ControlKind::RadioButton, com4Radio, "COM 4", 76, 30, 40, 12},
    {ControlKind::DefaultButton, okButton, "OK", 16, 56, 48, 14, st::group},
    {ControlKind::Button, cancelButton, "Cancel", 76, 56, 48, 14},
};
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate port{"PORT", "COM Port Selection", 60, 40,      140,
                                  78,     "MS Sans Serif",      8,  nullptr, controls};
const ui::Registered registered{port};

}  // namespace
}  // namespace vorn::portdlg
