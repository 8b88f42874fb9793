// The library write dialog template "DLGWRITELIB": the loaded library, the slot, Write.
#include "platform/ui/templates.h"
#include "resources/lib_write_ids.h"

namespace vorn::libwrite {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// The height 211 of slotList cannot be that of the closed box, since 57 + 211 = 268 passes the
// dialog's height of 113; it takes in the opened list. The two empty labels have ids of their own
// so that code can fill them in.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::GroupBox, libraryGroup, "Library", 8, 6, 176, 46},
    {ControlKind::Label, -1, "File            :", 16, 20, 44, 10},
    {ControlKind::Label, pathText, "", 64, 20, 116, 10},
    {ControlKind::Label, -1, "Description :", 16, 34, 44, 10},
    {ControlKind::Label, descriptionText, "", 64, 34, 116, 10},
    {ControlKind::Label, -1, "Slot No : ", 12, 59, 37, 8},
    {ControlKind::DropDownList, slotList, "", 52, 57, 55, 211, st::vScroll},
    {ControlKind::Button, writeButton, "Write", 40, 89, 50, 14, st::group},
    {ControlKind::Button, cancelButton, "Cancel", 100, 88, 50, 15},
};
// Three captions share -1 and still pass, so only controls that code must reach need a distinct
// id.
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate dlgWriteLib{"DLGWRITELIB", "Write Library", 30, 30,      193,
                                         113,           "MS Sans Serif", 8,  nullptr, controls};
const ui::Registered registered{dlgWriteLib};

}  // namespace
}  // namespace vorn::libwrite
