// The Line window, "LINE": a window of ours, resizable, in which the PC takes the outside
// device's place on a channel's line. Its port and line settings along the top, the timeline of
// both directions filling the middle, the selected item's segments under it, and along the
// bottom the frame to send with its elements, the rules that answer the module's frames, bytes
// to send as they stand and the saves.
#include "platform/ui/templates.h"
#include "resources/line_window_ids.h"

namespace vorn::linewindow {
namespace {

using ui::ControlKind;
namespace st = ui::style;

constexpr unsigned bottom = st::moveDown;
constexpr unsigned bottomRight = st::moveDown | st::moveRight;

constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Label, portLabel, "Port:", 6, 8, 18, 8},
    {ControlKind::DropDown, portField, "", 26, 6, 150, 120, st::vScroll},
    {ControlKind::Label, baudLabel, "Baud:", 182, 8, 20, 8},
    {ControlKind::DropDownList, baudList, "", 204, 6, 44, 120, st::vScroll},
    {ControlKind::Label, dataLabel, "Data:", 254, 8, 20, 8},
    {ControlKind::DropDownList, dataList, "", 276, 6, 26, 40, st::vScroll},
    {ControlKind::Label, parityLabel, "Parity:", 308, 8, 24, 8},
    {ControlKind::DropDownList, parityList, "", 334, 6, 40, 50, st::vScroll},
    {ControlKind::Label, stopLabel, "Stop:", 380, 8, 20, 8},
    {ControlKind::DropDownList, stopList, "", 402, 6, 26, 40, st::vScroll},
    {ControlKind::DefaultButton, startButton, "Start", 438, 5, 38, 14, st::moveRight},
    {ControlKind::Button, stopButton, "Stop", 480, 5, 38, 14, st::moveRight | st::disabled},
    {ControlKind::Label, statusText, "", 6, 23, 512, 8, st::growRight},
    {ControlKind::Table, timelineTable, "", 6, 34, 512, 156,
     st::growRight | st::growDown | st::fixedPitch | st::followEnd},
    {ControlKind::Label, countsText, "", 6, 194, 512, 8, bottom | st::growRight},
    {ControlKind::ListBox, detailList, "", 6, 204, 512, 38, bottom | st::growRight | st::vScroll},
    {ControlKind::GroupBox, sendGroup, "Send a frame", 6, 246, 300, 112, bottom},
    {ControlKind::Label, frameLabel, "Frame:", 12, 259, 24, 8, bottom},
    {ControlKind::DropDownList, frameList, "", 38, 257, 154, 120, bottom | st::vScroll},
    {ControlKind::Table, elementTable, "", 12, 273, 180, 57, bottom | st::fixedPitch},
    {ControlKind::Label, checkLabel, "Check:", 198, 259, 24, 8, bottom},
    {ControlKind::Edit, checkField, "", 224, 257, 24, 12, bottom},
    {ControlKind::Label, checkNote, "", 198, 273, 104, 24, bottom},
    {ControlKind::Label, everyLabel, "Every ms:", 198, 301, 34, 8, bottom},
    {ControlKind::Edit, everyField, "1000", 234, 299, 30, 12, bottom},
    {ControlKind::Label, timesLabel, "Times:", 198, 316, 34, 8, bottom},
    {ControlKind::Edit, timesField, "", 234, 314, 30, 12, bottom},
    {ControlKind::Label, bytesText, "", 12, 332, 290, 8, bottom},
    {ControlKind::Button, sendButton, "Send", 12, 342, 44, 12, bottom},
    {ControlKind::Button, repeatButton, "Repeat", 60, 342, 44, 12, bottom},
    {ControlKind::Button, stopRepeatButton, "Stop Repeat", 108, 342, 54, 12, bottom | st::disabled},
    {ControlKind::GroupBox, rulesGroup, "Answer frames", 312, 246, 206, 112, bottom | st::growRight},
    {ControlKind::Table, rulesTable, "", 318, 257, 194, 81, bottom | st::growRight},
    {ControlKind::Button, addRuleButton, "Add Rule", 318, 342, 46, 12, bottom},
    {ControlKind::Button, removeRuleButton, "Remove", 368, 342, 46, 12, bottom},
    {ControlKind::Label, hexLabel, "Bytes:", 6, 366, 22, 8, bottom},
    {ControlKind::Edit, hexField, "", 30, 364, 160, 12, bottom | st::autoHScroll},
    {ControlKind::Button, sendHexButton, "Send Bytes", 194, 364, 50, 12, bottom},
    {ControlKind::Button, saveTimelineButton, "Save Timeline...", 312, 364, 66, 12, bottomRight},
    {ControlKind::Button, saveLineButton, "Save Line...", 382, 364, 56, 12, bottomRight},
    {ControlKind::Button, closeButton, "Close", 468, 364, 50, 12, bottomRight},
};
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate line{
    "LINE", "Line", 20, 20, 524, 382, "MS Sans Serif", 8, nullptr, controls, ui::windowStyle::resizable};
const ui::Registered registered{line};

}  // namespace
}  // namespace vorn::linewindow
