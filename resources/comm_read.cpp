// The Read/Write dialog template "COMMREAD": slot, channel and what to move.
#include "platform/ui/templates.h"
#include "resources/comm_read_ids.h"

namespace vorn::commread {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// A control flagged st::group starts a group that runs up to the next flagged one. The flags on
// rs232Radio, the Option box and basicRadio keep the two types apart from the three options, so a
// choice in one set leaves the other alone. A new radio has to stand beside its partners.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, -1, "Slot No : ", 10, 10, 40, 8},
    {ControlKind::DropDownList, slotList, "", 52, 8, 60, 120, st::vScroll},
    {ControlKind::GroupBox, typeGroup, "Type", 8, 26, 90, 44},
    {ControlKind::RadioButton, rs232Radio, "RS 232C", 16, 38, 70, 10, st::group},
    {ControlKind::RadioButton, rs422Radio, "RS 422", 16, 52, 70, 10},
    {ControlKind::GroupBox, optionGroup, "Option", 104, 26, 90, 58, st::group},
    {ControlKind::RadioButton, basicRadio, "Basic Parameters", 112, 38, 78, 10, st::group},
    {ControlKind::RadioButton, framesRadio, "Frames", 112, 52, 78, 10},
    {ControlKind::RadioButton, allRadio, "All", 112, 66, 78, 10},
    {ControlKind::DefaultButton, startButton, "OK", 40, 92, 50, 14, st::group},
    {ControlKind::Button, cancelButton, "Cancel", 110, 92, 50, 14},
};
static_assert(ui::idsUnique(controls));

// The size must enclose the fixed boxes: the Option box ends at 104 + 90 = 194 of 202 across, the
// buttons at 92 + 14 = 106 of 114 down.
constexpr ui::DialogTemplate commRead{"COMMREAD", "Read",          30, 30,      202,
                                      114,        "MS Sans Serif", 8,  nullptr, controls};
const ui::Registered registered{commRead};

}  // namespace
}  // namespace vorn::commread
