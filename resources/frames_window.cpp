// The Frames window of the monitors, "FRAMES": modeless and resizable, beside its monitor. Which
// frames the capture is read against, one row an item as the capture grows, the count line, the
// segments and the check of the selected row, Save and Close.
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
    {ControlKind::Table, itemTable, "", 6, 22, 448, 150,
     st::growRight | st::growDown | st::fixedPitch | st::followEnd},
    {ControlKind::Label, countsText, "", 6, 176, 448, 8, bottom | st::growRight},
    {ControlKind::Label, segmentsLabel, "Selected:", 6, 188, 60, 8, bottom},
    {ControlKind::ListBox, segmentList, "", 6, 198, 448, 44, bottom | st::growRight | st::vScroll},
    {ControlKind::Button, saveButton, "Save", 344, 246, 52, 14, bottom | st::moveRight | st::group},
    {ControlKind::Button, closeButton, "Close", 402, 246, 52, 14, bottom | st::moveRight},
};
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate frames{"FRAMES",
                                    "Frames",
                                    20,
                                    20,
                                    460,
                                    266,
                                    "MS Sans Serif",
                                    8,
                                    nullptr,
                                    controls,
                                    ui::windowStyle::resizable | ui::windowStyle::besideOwner};
const ui::Registered registered{frames};

}  // namespace
}  // namespace vorn::frameswindow
