/*
 * Decodes the monitor's capture into items and runs the window that lists them. Opening the window
 * or choosing another direction calls showItems, which decodes again, fills the list and the count
 * line, and selects the first row; showSelected then details that row. The state they share is
 * shownItems, whose indexes are those of the rows in itemList, so a selection can index it
 * directly. Saving writes these same items without another decoding, and closing the window
 * empties them.
 */
#include "monitor/frames_window.h"

#include <algorithm>
#include <optional>
#include <string>

#include "document/file_replace.h"
#include "frames/item_text.h"
#include "monitor/capture.h"
#include "resources/frames_window_ids.h"

namespace vorn {

using namespace frameswindow;

namespace {

// The order is that of the entries in directionList: initFramesWindow adds them from this array,
// and framesCommand uses the selected index to look up the direction here.
constexpr frames::Direction directions[] = {frames::Direction::receive, frames::Direction::send,
                                            frames::Direction::both};

// A reference to the member of monitorState, so assigning to it changes the shared state.
std::vector<frames::Item>& shownItems = monitorState.shownItems;

// The inverse of indexing directions; a value that isn't in the array gives 0, the receive entry.
int directionIndex(frames::Direction d) {
    for (int i = 0; i < 3; ++i)
        if (directions[i] == d) return i;
    return 0;
}

// What the selected row holds: each segment's value and the check in words, or what kind of
// item it is when it is no whole frame.
void showSelected(ui::Window& dlg) {
    // Cleared before the row is checked, so that with no selection the details of an earlier row
    // don't stay on show.
    ui::clearItems(dlg, segmentList);
    const int row = ui::selection(dlg, itemList);
    if (row < 0 || static_cast<std::size_t>(row) >= shownItems.size()) return;
    const frames::Item& item = shownItems[static_cast<std::size_t>(row)];
    const std::string bytes = std::to_string(item.length) + (item.length == 1 ? " byte" : " bytes");
    if (item.kind == frames::ItemKind::unknown)
        ui::addItem(dlg, segmentList,
                    bytes + " that no frame starts with, from offset " + std::to_string(item.offset));
    if (item.kind == frames::ItemKind::incomplete)
        ui::addItem(dlg, segmentList,
                    bytes + " of #" + std::to_string(item.frame) + " " + item.name +
                        ", cut off by the end of the capture");
    // Runs for items of each kind; one with no segments and an empty check line adds nothing here.
    for (const frames::SegmentValue& s : item.segments) ui::addItem(dlg, segmentList, frames::segmentLine(s));
    if (const std::string check = frames::checkLine(item.check); !check.empty())
        ui::addItem(dlg, segmentList, check);
}

void showItems(ui::Window& dlg, frames::Direction direction) {
    // Replaced before the rows are built, so that row n of the list and shownItems[n] are the same
    // item.
    shownItems = decodeMonitorCapture(direction);
    std::vector<std::string> rows;
    rows.reserve(shownItems.size());
    for (const frames::Item& item : shownItems) rows.push_back(frames::itemLine(item));
    ui::setItems(dlg, itemList, std::move(rows));
    ui::setText(dlg, countsText, frames::countsLine(shownItems));
    // With no items, -1 leaves nothing selected. The direct call to showSelected below refreshes
    // the details without relying on a selection notice.
    ui::setSelection(dlg, itemList, shownItems.empty() ? -1 : 0);
    showSelected(dlg);
}

void initFramesWindow(ui::Window& dlg, frames::Direction direction) {
    for (frames::Direction d : directions) ui::addItem(dlg, directionList, frames::directionText(d));
    ui::setSelection(dlg, directionList, directionIndex(direction));
    showItems(dlg, direction);
    ui::setFocus(dlg, itemList);
}

ui::FileDialogRequest framesFileDialog() {
    ui::FileDialogRequest r;
    r.save = true;
    r.title = "Save Frames";
    r.filters = {{"Frames (*.csv)", "*.csv"}};
    r.defaultExtension = "csv";
    r.askOverwrite = true;
    return r;
}

// The rows as .csv; a new file replaces an old one only once written whole.
void saveFrames(ui::Window& dlg) {
    const std::optional<std::string> path = ui::fileDialog(&dlg, framesFileDialog());
    if (!path || path->empty()) return;
    // Saves what the window shows, in the direction last chosen; nothing is decoded anew.
    const std::string contents = frames::itemsCsv(shownItems);
    if (replaceFileContents(*path, contents.data(), contents.size())) return;
    ui::messageBox(&dlg, "Can't save the frames file.", "File Save Error", ui::Icon::Exclamation,
                   ui::Buttons::Ok);
}

bool framesCommand(ui::Window& dlg, const ui::Event& e) {
    switch (e.id) {
    case directionList:
        // The clamp turns a selection of -1 into 0, so the array is never read outside its three
        // entries. Other notices from the list count as handled but do nothing.
        if (e.code == ui::Notify::SelChange)
            showItems(dlg, directions[std::clamp(ui::selection(dlg, directionList), 0, 2)]);
        return true;
    case itemList:
        if (e.code == ui::Notify::SelChange) showSelected(dlg);
        return true;
    case saveButton:
        saveFrames(dlg);
        return true;
    case closeButton:
        ui::endDialog(dlg, 0);
        return true;
    default:
        return false;
    }
}

}  // namespace

bool documentHasFrames(frames::Direction direction) {
    // The test of workImage comes first because framesOf needs the image it dereferences; without
    // a document the answer is false.
    return workImage && !frames::framesOf(*workImage, direction).empty();
}

// The decoder's input from the monitor's state: the captured bytes and each chunk's first
// offset with its arrival time.
std::vector<frames::Item> decodeMonitorCapture(frames::Direction direction) {
    const MonitorState& m = monitorState;
    // Without a document there are no frames to look for, and without a buffer no bytes to read;
    // either way the list comes back empty.
    if (!workImage || !m.CaptureBuffer) return {};
    std::vector<frames::Arrival> arrivals;
    arrivals.reserve(m.chunks.size());
    // The offsets count from the start of CaptureBuffer, as does the span passed below, so they
    // need no conversion.
    for (const CaptureChunk& c : m.chunks) arrivals.push_back(frames::Arrival{c.offset, c.ms});
    // The FrameSet is a temporary that lives until decodeCapture returns, and the span refers to
    // the capture buffer without copying it.
    return frames::decodeCapture(frames::FrameSet(*workImage, direction),
                                 std::span(m.CaptureBuffer.get(), m.capturedCount), arrivals);
}

bool FRAMESPROC(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        initFramesWindow(dlg, static_cast<frames::Direction>(e.param));
        return true;
    case ui::EventType::Command:
        return framesCommand(dlg, e);
    case ui::EventType::Destroy:
        // Drops the items, which live in monitorState and would otherwise outlast the window.
        shownItems = {};
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
