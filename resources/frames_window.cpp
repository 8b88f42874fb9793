// The Frames window of the monitors, "FRAMES": which frames the capture is read against, one row
// an item, the count line, the segments and the check of the selected row, Save and Close.
#include "platform/ui/templates.h"
#include "resources/frames_window_ids.h"

namespace vorn::frameswindow {
namespace {

using ui::ControlKind;
namespace st = ui::style;

constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, directionLabel, "Frames of:", 6, 8, 38, 8},
    {ControlKind::DropDownList, directionList, "", 46, 6, 90, 50, st::vScroll},
    {ControlKind::ListBox, itemList, "", 6, 22, 368, 150, st::notify | st::vScroll},
    {ControlKind::Label, countsText, "", 6, 176, 368, 8},
    {ControlKind::Label, segmentsLabel, "Selected:", 6, 188, 60, 8},
    {ControlKind::ListBox, segmentList, "", 6, 198, 368, 44, st::vScroll},
    {ControlKind::Button, saveButton, "Save", 264, 246, 52, 14, st::group},
    {ControlKind::Button, closeButton, "Close", 322, 246, 52, 14},
};
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate frames{"FRAMES", "Frames",        20, 20,      380,
                                    266,      "MS Sans Serif", 8,  nullptr, controls};
const ui::Registered registered{frames};

}  // namespace
}  // namespace vorn::frameswindow
