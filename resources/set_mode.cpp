// The operating mode dialog template "DLGSETMODE": slot, location, the channel link, the mode
// of each side, the mode-switch line, Write, Read and Close.
#include "platform/ui/templates.h"
#include "resources/set_mode_ids.h"

namespace vorn::setmode {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// Lays out a dialog as a constant table, binds it to a name, caption and size, and registers it as
// a static object, so no function here has to be called. Each row gives kind, id, text, x, y,
// width, height and optional style. As in Win32 templates, a row with st::group starts a new group
// that runs to the next such row, so row order decides which radio buttons exclude each other.
// Rows with id -1 are fixed text and frames.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, -1, "Slot No:", 10, 8, 40, 8},
    {ControlKind::DropDownList, slotList, "", 53, 5, 57, 226, st::vScroll},
    {ControlKind::Label, -1, "Location:", 10, 25, 40, 12},
    {ControlKind::DropDownList, locationList, "", 53, 23, 57, 40},
    {ControlKind::GroupBox, -1, "Channel", 5, 43, 168, 24},
    {ControlKind::RadioButton, standAloneRadio, "Stand Alone", 32, 54, 52, 10, st::group},
    {ControlKind::RadioButton, interlockRadio, "Interlock", 102, 54, 40, 10},
    {ControlKind::GroupBox, -1, "RS-232C", 5, 69, 82, 62, st::group},
    {ControlKind::RadioButton, rs232UserDefinedRadio, "User Defined Mode", 10, 82, 74, 10, st::group},
    {ControlKind::RadioButton, rs232DedicatedRadio, "Dedicated Mode", 10, 94, 68, 10},
    {ControlKind::RadioButton, rs232LibraryRadio, "Library Mode", 10, 106, 68, 10},
    {ControlKind::RadioButton, rs232PavoRadio, "Pavo Mode", 10, 118, 68, 10},
    {ControlKind::GroupBox, rs422Group, "RS-422", 91, 69, 82, 62, st::group},
    {ControlKind::RadioButton, rs422UserDefinedRadio, "User Defined Mode", 96, 81, 74, 10, st::group},
    {ControlKind::RadioButton, rs422DedicatedRadio, "Dedicated Mode", 96, 93, 68, 10},
    {ControlKind::RadioButton, rs422LibraryRadio, "Library Mode", 96, 105, 68, 10},
    {ControlKind::GroupBox, -1, "", 5, 130, 168, 22, st::group},
    {ControlKind::Label, modeSwitchText, "", 9, 138, 162, 10},
    {ControlKind::DefaultButton, writeButton, "Write", 25, 155, 38, 14, st::group},
    {ControlKind::Button, readButton, "Read", 70, 155, 38, 14},
    {ControlKind::Button, closeButton, "Close", 115, 155, 38, 14},
};
// Two controls sharing an id stop the build here; the repeated -1 of the unnamed rows is accepted.
static_assert(ui::idsUnique(controls));

// The size must contain the rows: the frames end at 5 + 168 = 91 + 82 = 173 of 179 units.
constexpr ui::DialogTemplate dlgSetMode{"DLGSETMODE", "Online Change Mode", 30, 30,      179,
                                        175,          "MS Sans Serif",      8,  nullptr, controls};
const ui::Registered registered{dlgSetMode};

}  // namespace
}  // namespace vorn::setmode
