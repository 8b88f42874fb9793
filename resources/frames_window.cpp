// The Frames window of the monitors, "FRAMES": modeless and resizable, beside its monitor. Which
// frames the capture is read against and which rows are shown, one row an item as the capture
// grows, the count line, the segments and the check of the selected row, a time to go to, the
// previous and the next bad row, Copy, Save and Close; its keys F3, Shift+F3 and Ctrl+C.
#include "platform/ui/templates.h"
#include "resources/frames_window_ids.h"

namespace vorn::frameswindow {
namespace {

using ui::ControlKind;
namespace st = ui::style;

constexpr unsigned bottom = st::moveDown;

constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, directionLabel, "Frames of:", 6, 8, 38, 8},
    {ControlKind::DropDownList, directionList, "", 46, 6, 90, 50, st::vScroll},
    {ControlKind::Label, filterLabel, "Show:", 146, 8, 22, 8},
    {ControlKind::DropDownList, filterList, "", 170, 6, 130, 120, st::vScroll},
    {ControlKind::Table, itemTable, "", 6, 22, 448, 150,
     st::growRight | st::growDown | st::fixedPitch | st::followEnd | st::multiSelect},
    {ControlKind::Label, countsText, "", 6, 176, 448, 8, bottom | st::growRight},
    {ControlKind::Label, segmentsLabel, "Selected:", 6, 188, 60, 8, bottom},
    {ControlKind::ListBox, segmentList, "", 6, 198, 448, 44, bottom | st::growRight | st::vScroll},
    {ControlKind::Label, timeLabel, "Go to ms:", 6, 250, 34, 8, bottom},
    {ControlKind::Edit, timeEdit, "", 42, 248, 50, 12, bottom | st::autoHScroll},
    {ControlKind::Button, goButton, "Go", 96, 247, 28, 14, bottom},
    {ControlKind::Button, previousBadButton, "Previous Bad", 132, 247, 56, 14, bottom},
    {ControlKind::Button, nextBadButton, "Next Bad", 192, 247, 48, 14, bottom},
    {ControlKind::Button, copyButton, "Copy", 244, 247, 36, 14, bottom},
    {ControlKind::Button, saveButton, "Save", 344, 247, 52, 14, bottom | st::moveRight},
    {ControlKind::Button, closeButton, "Close", 402, 247, 52, 14, bottom | st::moveRight},
    {ControlKind::Label, findText, "", 6, 265, 448, 8, bottom | st::growRight},
};
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate frames{"FRAMES",
                                    "Frames",
                                    20,
                                    20,
                                    460,
                                    277,
                                    "MS Sans Serif",
                                    8,
                                    nullptr,
                                    controls,
                                    ui::windowStyle::resizable | ui::windowStyle::besideOwner};

constexpr ui::Accelerator keys[] = {
    {ui::Key::F3, nextBadButton}, {ui::Key::ShiftF3, previousBadButton}, {ui::Key::CtrlC, copyButton}};
constexpr ui::AcceleratorTable accelerators{"FRAMES", keys};

const ui::Registered registered[] = {ui::Registered{frames}, ui::Registered{accelerators}};

}  // namespace
}  // namespace vorn::frameswindow
