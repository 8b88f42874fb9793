// The flash information dialog template "DLGSYSINFO": slot, library or operating system, the
// description read.
#include "platform/ui/templates.h"
#include "resources/sys_info_ids.h"

namespace vorn::sysinfo {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// Describes a small dialog in a constant table and registers it through a static object. The two
// radio buttons form one group because the first carries st::group and the next row with it is the
// frame below them.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, -1, "Slot No:", 11, 8, 37, 8},
    {ControlKind::DropDownList, slotList, "", 51, 6, 55, 191, st::vScroll},
    {ControlKind::RadioButton, libraryRadio, "Library", 10, 28, 60, 12, st::group},
    {ControlKind::RadioButton, osRadio, "OS", 72, 27, 60, 12},
    {ControlKind::GroupBox, -1, "", 7, 43, 176, 30, st::group},
    {ControlKind::Label, -1, "Description:", 12, 55, 40, 10},
    {ControlKind::Label, descriptionText, "", 56, 54, 123, 11},
    {ControlKind::DefaultButton, readButton, "Read", 39, 88, 50, 14, st::group},
    {ControlKind::Button, cancelButton, "Cancel", 99, 87, 50, 15},
};
// Ids need to differ only within this table, so 833 can also serve another dialog's slot list.
static_assert(ui::idsUnique(controls));

// The row of buttons ends at 87 + 15 = 102, inside the height of 111.
constexpr ui::DialogTemplate dlgSysInfo{"DLGSYSINFO", "System Infomation", 30, 30,      191,
                                        111,          "MS Sans Serif",     8,  nullptr, controls};
const ui::Registered registered{dlgSysInfo};

}  // namespace
}  // namespace vorn::sysinfo
