// The frame segment editor template "SGEDITOR": the top row (name, direction, header, immediate
// response), eight segment groups in two columns, and the bottom row (tail and buttons).
#include <array>

#include "platform/ui/templates.h"
#include "resources/segment_editor_ids.h"

namespace vorn::segmenteditor {
namespace {

using ui::ControlKind;
using ui::ControlTemplate;
namespace st = ui::style;

constexpr ControlTemplate topAndBottom[] = {
    {ControlKind::Label, -1, "Frame Name:", 5, 5, 48, 8},
    {ControlKind::Edit, frameNameEdit, "", 55, 3, 75, 12},
    {ControlKind::Label, -1, "Tx/Rx:", 168, 6, 46, 8},
    {ControlKind::DropDownList, txRxList, "", 251, 2, 77, 40},
    {ControlKind::Label, -1, "Header:", 5, 18, 47, 8},
    {ControlKind::Edit, headerEdit, "", 55, 17, 75, 12, st::autoHScroll},
    {ControlKind::Label, immediateResponseLabel, "Immediate Response:", 168, 19, 80, 8, st::hidden},
    {ControlKind::Edit, immediateResponseEdit, "", 251, 18, 77, 12, st::hidden},
    {ControlKind::Label, -1, "Tail:", 7, 263, 24, 8, st::group},
    {ControlKind::Edit, tailEdit, "", 36, 262, 52, 12, st::autoHScroll},
    {ControlKind::Button, bccSettingButton, "BCC Setting", 120, 260, 51, 14},
    {ControlKind::DefaultButton, okButton, "OK", 248, 261, 36, 14},
    {ControlKind::Button, cancelButton, "Cancel", 290, 261, 36, 14},
    {ControlKind::Frame, -1, "", 10, 36, 352, 1},
    {ControlKind::Frame, -1, "", 186, 42, 1, 203},
    {ControlKind::Frame, -1, "", 9, 253, 356, 1},
};

struct GroupBox {
    const char* title;
    int x, y, w, h;
};
constexpr GroupBox groupBoxes[8] = {
    {"Segment 1", 4, 41, 178, 46},    {"Segment 2", 3, 93, 179, 45},    {"Segment 3", 5, 146, 177, 47},
    {"Segment 4", 6, 200, 177, 46},   {"Segment 5", 191, 42, 177, 46},  {"Segment 6", 191, 92, 176, 47},
    {"Segment 7", 191, 146, 176, 46}, {"Segment 8", 191, 200, 177, 46},
};

constexpr std::size_t perSegment = 8;
constexpr std::size_t topCount = 8;  // the top row comes first, so the name edit is the first tab stop
constexpr std::size_t controlCount = std::size(topAndBottom) + 8 * perSegment;

// Each group repeats the arrangement of segment 1 (box at 4,41) at its own box's place. The
// control after the two radio buttons starts a group, so a click clears only its partner.
constexpr std::array<ControlTemplate, controlCount> buildControls() {
    std::array<ControlTemplate, controlCount> out{};
    std::size_t i = 0;
    for (std::size_t k = 0; k < topCount; ++k) out[i++] = topAndBottom[k];
    for (int n = 1; n <= 8; ++n) {
        const GroupBox& g = groupBoxes[n - 1];
        const int x = g.x, y = g.y;
        out[i++] = {ControlKind::GroupBox, segmentGroups[n - 1], g.title, x, y, g.w, g.h, st::group};
        out[i++] = {ControlKind::Label, -1, "Type:", x + 6, y + 12, 20, 8};
        out[i++] = {ControlKind::DropDownList, typeList(n), "", x + 26, y + 10, 52, 60};
        out[i++] = {ControlKind::Edit, dataEdit(n), "", x + 80, y + 10, 92, 16, st::autoHScroll};
        out[i++] = {ControlKind::RadioButton, firstRadio(n), "Hex", x + 6, y + 32, 34, 9, st::group};
        out[i++] = {ControlKind::RadioButton, secondRadio(n), "ASCII", x + 45, y + 32, 38, 10};
        out[i++] = {ControlKind::Label, sizeLabel(n), "size:", x + 98, y + 33, 25, 8, st::group};
        out[i++] = {ControlKind::Edit, sizeEdit(n), "", x + 128, y + 30, 44, 12};
    }
    for (std::size_t k = topCount; k < std::size(topAndBottom); ++k) out[i++] = topAndBottom[k];
    return out;
}

constexpr std::array<ControlTemplate, controlCount> controls = buildControls();
static_assert(ui::idsUnique(controls));

constexpr ui::DialogTemplate sgEditor{"SGEDITOR", "Frame Segment Editor", 0, 0,       370,
                                      278,        "MS Sans Serif",        8, nullptr, controls};
const ui::Registered registered{sgEditor};

}  // namespace
}  // namespace vorn::segmenteditor
