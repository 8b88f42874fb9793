// The monitor template "MONITOR2" ("Send Frames"): the ruler, the display pane, the capture and
// paging buttons, the mode and rendering radios and the page figures. Save (721) keeps a
// capture in a file; Frames (722) below it shows the capture split into the document's frames.
#include "platform/ui/templates.h"
#include "resources/monitor_dialog_ids.h"

namespace vorn::monitordialog {
namespace {

using ui::ControlKind;
namespace st = ui::style;

constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, ruler, "", 5, 5, 251, 8},
    {ControlKind::Edit, pane, "", 3, 14, 249, 167, st::multiline | st::readOnly | st::fixedPitch},
    {ControlKind::Button, previousButton, "Previous", 254, 13, 33, 14},
    {ControlKind::Button, startButton, "Start", 258, 60, 32, 14},
    {ControlKind::Button, stopButton, "Stop", 258, 90, 32, 14},
    {ControlKind::Button, cancelButton, "Cancel", 258, 118, 32, 14},
    {ControlKind::Button, saveButton, "Save", 258, 136, 32, 13},
    {ControlKind::Button, framesButton, "Frames", 258, 151, 32, 13},
    {ControlKind::Button, nextButton, "Next", 254, 166, 34, 14},
    {ControlKind::GroupBox, modeGroup, "Monitor Mode", 3, 186, 85, 30},
    {ControlKind::RadioButton, monitorRadio, "Monitor", 9, 197, 37, 12, st::group},
    {ControlKind::RadioButton, viewRadio, "View", 48, 197, 36, 12},
    {ControlKind::GroupBox, optionGroup, "Display Option", 92, 186, 79, 30, st::group},
    {ControlKind::RadioButton, hexRadio, "Hex", 98, 197, 29, 12, st::group},
    {ControlKind::RadioButton, asciiRadio, "ASCII", 134, 198, 31, 12},
    {ControlKind::Label, pageLabel, "Current Page:", 180, 191, 49, 8, st::group},
    {ControlKind::Label, pageText, "", 239, 192, 21, 8},
    {ControlKind::Label, -1, "Buffer(%) :", 180, 206, 58, 8},
    {ControlKind::Label, percentText, "", 240, 207, 19, 8},
};
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate monitor2{"MONITOR2", "Send Frames", 10, 10,      292,
                                      219,        "System",      12, nullptr, controls};
const ui::Registered registered{monitor2};

}  // namespace
}  // namespace vorn::monitordialog
