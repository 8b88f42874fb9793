// The send monitor's set-up template "MTR2PARA" ("Parameter Setting"): the line settings of the
// port it reads.
#include "platform/ui/templates.h"
#include "resources/line_setup_ids.h"

namespace vorn::linesetup {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// The labels and lists carry the same numbers as their counterparts in the main window, for
// example 152 for the baud list and 613 for the stop bit label. Ids need to differ only within one
// template, so a lookup has to start from the right dialog. The lists hold no entries here and
// must be filled at run time.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, baudLabel, "Baud Rate:", 6, 20, 40, 8},
    {ControlKind::DropDownList, baudList, "", 47, 18, 45, 115, st::vScroll},
    {ControlKind::Label, dataBitLabel, "Data Bit:", 111, 20, 32, 8},
    {ControlKind::DropDownList, dataBitList, "", 145, 18, 34, 42, st::vScroll},
    {ControlKind::Label, parityLabel, "Parity:", 6, 42, 29, 8},
    {ControlKind::DropDownList, parityList, "", 47, 42, 45, 53, st::vScroll},
    {ControlKind::Label, stopBitLabel, "Stop Bit:", 111, 42, 32, 8},
    {ControlKind::DropDownList, stopBitList, "", 145, 40, 34, 39, st::vScroll},
    {ControlKind::DefaultButton, okButton, "OK", 41, 72, 50, 14, st::group},
    {ControlKind::Button, cancelButton, "Cancel", 101, 72, 50, 14},
};
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate mtr2para{"MTR2PARA", "Parameter Setting", 40, 40,      193,
                                      96,         "MS Sans Serif",     8,  nullptr, controls};
// Constructing this object at namespace scope registers the template without a call from
// elsewhere.
const ui::Registered registered{mtr2para};

}  // namespace
}  // namespace vorn::linesetup
