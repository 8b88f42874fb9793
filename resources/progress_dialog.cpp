// The progress dialog template "WORKINGSTATE", shown modeless during block transfers.
#include "platform/ui/templates.h"
#include "resources/progress_dialog_ids.h"

namespace vorn::progressdialog {
namespace {

using ui::ControlKind;

// Describes the progress window as constant data, passed through the template to the registered
// object. The rate text and bar start empty but carry ids, so they can be found and updated.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, stateText, "Converting Data ...", 10, 8, 120, 8},
    {ControlKind::Label, -1, "Rate(%) : ", 10, 22, 40, 8},
    {ControlKind::Label, rateText, "", 52, 22, 30, 8},
    {ControlKind::ProgressBar, rateBar, "", 84, 21, 46, 10},
    {ControlKind::Button, cancelButton, "Cancel", 45, 38, 50, 14},
};
static_assert(ui::idsUnique(controls));

// The width of 140 centres Cancel: 45 + 50 + 45.
constexpr ui::DialogTemplate workingState{"WORKINGSTATE",  "", 60,      40,      140, 60,
                                          "MS Sans Serif", 8,  nullptr, controls};
const ui::Registered registered{workingState};

}  // namespace
}  // namespace vorn::progressdialog
