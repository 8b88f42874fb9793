// The "BCC Setting" dialog template "BCCSETTINGS".
#include "platform/ui/templates.h"
#include "resources/bcc_settings_ids.h"

namespace vorn::bccsettings {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// Describes a dialog for choosing a data type, a check rule, a range, a complement and a mask, as
// constant data given to a static Registered object. The order of the rows carries meaning,
// because a radio group runs from one st::group control to the next. Counting from 0, rows 1 and 2
// form one choice and rows 4 to 10 another; the flag on rangeLabel ends the second.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::GroupBox, dataTypeGroup, "Data Type", 15, 5, 229, 26},
    {ControlKind::RadioButton, asciiRadio, "ASCII", 41, 14, 60, 12, st::group},
    {ControlKind::RadioButton, hexRadio, "Hex", 158, 15, 60, 12},
    {ControlKind::GroupBox, ruleGroup, "Check Rule", 15, 37, 229, 72, st::group},
    {ControlKind::RadioButton, defaultRadio, "Default", 41, 44, 60, 12, st::group},
    {ControlKind::RadioButton, sum1Radio, "SUM 1", 41, 61, 60, 12},
    {ControlKind::RadioButton, sum2Radio, "SUM 2", 159, 60, 60, 12},
    {ControlKind::RadioButton, xor1Radio, "XOR 1", 41, 76, 60, 12},
    {ControlKind::RadioButton, xor2Radio, "XOR 2", 159, 77, 60, 12},
    {ControlKind::RadioButton, mul1Radio, "MUL 1", 41, 93, 60, 12},
    {ControlKind::RadioButton, mul2Radio, "MUL 2", 159, 93, 60, 12},
    {ControlKind::Label, rangeLabel, "Range :", 14, 119, 29, 8, st::group},
    {ControlKind::Edit, rangeEdit, "", 65, 117, 119, 13},
    {ControlKind::Label, -1, "ex) H[0]~T[0]", 189, 120, 60, 8},
    {ControlKind::Label, -1, "Complement :", 14, 139, 46, 10},
    {ControlKind::DropDownList, complementList, "", 65, 138, 47, 38},
    {ControlKind::Label, maskLabel, "Mask  :", 123, 141, 25, 8},
    {ControlKind::Edit, maskEdit, "", 151, 138, 34, 12},
    {ControlKind::Label, -1, "ex) ^FF", 189, 141, 60, 8},
    {ControlKind::DefaultButton, okButton, "OK", 65, 162, 50, 14},
    {ControlKind::Button, cancelButton, "Cancel", 145, 162, 50, 14},
};
static_assert(ui::idsUnique(controls));

// With the origin at 0, 0 the size 260 by 181 is also the right and bottom edge. The null menu
// name leaves the window without a menu.
constexpr ui::DialogTemplate bccSettings{"BCCSETTINGS", "BCC Setting",   0, 0,       260,
                                         181,           "MS Sans Serif", 8, nullptr, controls};
const ui::Registered registered{bccSettings};

}  // namespace
}  // namespace vorn::bccsettings
