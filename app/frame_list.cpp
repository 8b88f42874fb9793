/*
 * Shows the frames of workImage as list rows and the selected frame in the information lines, and
 * starts editing or clearing from the list. Row k always stands for frame k, so a list index
 * serves directly as a frame index. Changes go to workImage first, and refreshRow then brings the
 * row and the lines up to date.
 */
#include "app/frame_list.h"

#include <cstdio>
#include <string>

#include "document/bcc_codes.h"
#include "document/frame_image.h"
#include "document/segment_kind.h"
#include "editor/frame_text.h"
#include "editor/segment_editor.h"
#include "resources/main_window_ids.h"

namespace vorn {
namespace {

using namespace mainwindow;

// The panel shows at most this many characters of the header and tail texts.
constexpr std::size_t listLineChars = 16;

// The precision argument bounds the copy by the view's length, as a view need not end in a zero
// byte. snprintf cuts a row that would exceed 31 characters.
std::string rowText(int k) {
    const std::string_view name = fieldText(workImage->frames[k].frameName);
    char row[32];
    std::snprintf(row, sizeof row, "%d %.*s", k, static_cast<int>(name.size()), name.data());
    return row;
}

std::string segmentLine(int i, const char* what) {
    char line[32];
    std::snprintf(line, sizeof line, "SG%d:%s", i, what);
    return line;
}

// nullptr for any other value tells showFrameInfo to leave the line as it stands.
const char* directionText(unsigned txRx) {
    switch (txRx) {
    case 0:
        return "Tx/Rx: ";
    case 1:
        return "Tx/Rx: Send";
    case 2:
        return "Tx/Rx: Receive";
    default:
        return nullptr;
    }
}

// The leading space separates the word from the label: segment 2 with a constant reads "SG2:
// constant", while the reset line is "SG2:".
const char* segmentText(unsigned kind) {
    if (kind == KindNone) return " null";
    if (isConstKind(kind)) return " constant";
    if (isArrayKind(kind)) return " array";
    return " ";
}

const char* bccText(std::uint8_t rule) {
    static constexpr const char* rules[] = {"BCC: Default", "BCC: SUM 1", "BCC: SUM 2", "BCC: XOR 1",
                                            "BCC: XOR 2",   "BCC: MUL 1", "BCC: MUL 2"};
    // The rule codes must run on from defaultRule in the table's order: defaultRule + 3 gives
    // "BCC: XOR 1". The check before it keeps the index inside the table.
    return isKnownRule(rule) ? rules[rule - codeOf(BccRule::defaultRule)] : nullptr;
}

// The row's text is replaced by deleting and inserting it, so the selection is set again
// afterwards. The information lines are filled by a direct call and do not depend on a selection
// notification.
void refreshRow(ui::Window& main, int k) {
    ui::deleteItem(main, frameList, k);
    ui::insertItem(main, frameList, k, rowText(k));
    ui::setSelection(main, frameList, k);
    showFrameInfo(main, k);
    ui::setFocus(main, frameList);
}

// Whatever the editor's result, the row and the panel show the frame as it is now.
void openEditorOn(ui::Window& main, int k) {
    ui::runModal(&main, "SgEditor", SGEDITOR, k);
    refreshRow(main, k);
}

}  // namespace

void rebuildFrameList(ui::Window& main) {
    ui::clearItems(main, frameList);
    for (int k = 0; k < frameCountMax; ++k) ui::insertItem(main, frameList, k, rowText(k));
    ui::setText(main, directionLine, "Tx/Rx:");
    ui::setText(main, headerLine, "Header: ");
    for (int i = 1; i <= segmentsPerFrame; ++i)
        ui::setText(main, firstSegmentLine + i - 1, segmentLine(i, ""));
    ui::setText(main, tailLine, "Tailer:");
    ui::setText(main, bccLine, "BCC: ");
}

void showFrameInfo(ui::Window& main, int k) {
    if (!workImage || k < 0 || k >= frameCountMax) return;
    const FrameRecord& r = workImage->frames[k];
    if (const char* direction = directionText(r.txRx)) ui::setText(main, directionLine, direction);
    ui::setText(main, headerLine, "Header:" + renderHeader(k).substr(0, listLineChars));
    for (int i = 1; i <= segmentsPerFrame; ++i)
        ui::setText(main, firstSegmentLine + i - 1, segmentLine(i, segmentText(r.segments[i - 1].segKind)));
    ui::setText(main, tailLine, "Tailer:" + renderTail(k).substr(0, listLineChars));
    // The stored rule counts only when the tail contains a BCC; without one, the line says None
    // whatever bccRule holds.
    if (!tailHasBcc(k)) {
        ui::setText(main, bccLine, "BCC: None");
        return;
    }
    if (const char* rule = bccText(r.bcc.bccRule)) ui::setText(main, bccLine, rule);
}

void onFrameListCommand(ui::Window& main, ui::Notify code) {
    const int k = ui::selection(main, frameList);
    if (k < 0) return;
    if (code == ui::Notify::SelChange) showFrameInfo(main, k);
    if (code == ui::Notify::DblClick) openEditorOn(main, k);
}

void openSelectedFrame(ui::Window& main) {
    // Enter acts only when the list has the focus; in other controls the command does nothing.
    if (ui::focusId(main) != frameList) return;
    const int k = ui::selection(main, frameList);
    // With no row selected the editor opens on frame 0, whereas Delete below does nothing in that
    // case.
    openEditorOn(main, k < 0 ? 0 : k);
}

void deleteSelectedFrame(ui::Window& main) {
    if (ui::focusId(main) != frameList) return;
    const int k = ui::selection(main, frameList);
    if (k < 0) return;
    clearFrame(k);
    // Only this row is redrawn, which is enough because the other frames keep their places.
    refreshRow(main, k);
}

}  // namespace vorn
