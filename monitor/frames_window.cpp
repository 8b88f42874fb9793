#include "monitor/frames_window.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "document/file_replace.h"
#include "frames/item_text.h"
#include "monitor/capture.h"
#include "monitor/clock_text.h"
#include "monitor/frames_window_parts.h"
#include "resources/frames_window_ids.h"

namespace vorn {

using namespace frameswindow;
using framespart::captured;

namespace {

constexpr frames::Direction directions[] = {frames::Direction::receive, frames::Direction::send,
                                            frames::Direction::both};
// The filter list's first entries; the frames of the direction follow, one entry each.
constexpr const char* filterNames[] = {"All rows", "Frames", "Bad checks", "Unknown and incomplete"};
constexpr RowFilter filters[] = {RowFilter::all, RowFilter::frames, RowFilter::badChecks,
                                 RowFilter::unknownAndIncomplete};
constexpr int fixedFilters = 4;

FramesWindowState& state = monitorState.framesWindow;

// The rows a capture adds are decoded on the pass that stored their bytes, and shown at most
// this often: a busy line brings a batch every 15 ms, and a view that repaints for each one
// costs many times the decoding (on a busy 38,400-baud line 5.4 % of a core when shown every
// 50 ms, 3.5 % every 100 ms; decoding alone 0.3 %). A row waits at most this long: a timer
// shows what the last batches left when the line goes quiet, and runs only while rows wait.
constexpr int showTimer = 1;
constexpr std::uint32_t showMs = 100;

void showRows(ui::Window& dlg) {
    state.shownAtMs = ui::currentTimeMs();
    if (state.showWaits) ui::killTimer(dlg, showTimer);
    state.showWaits = false;
    framespart::showNewRows(dlg);
}

// The inverse of indexing directions; a value that isn't in the array gives 0, the receive entry.
int directionIndex(frames::Direction d) {
    for (int i = 0; i < 3; ++i)
        if (directions[i] == d) return i;
    return 0;
}

frames::Direction shownDirection(const ui::Window& dlg) {
    return directions[std::clamp(ui::selection(dlg, directionList), 0, 2)];
}

void tell(ui::Window& dlg, const std::string& text) {
    ui::setText(dlg, findText, text);
    if (!text.empty()) ui::beep();
}

// "All rows" .. "Unknown and incomplete", then each frame of the direction; the choice stays
// when the frame chosen is among them, else every row is shown.
void fillFilterList(ui::Window& dlg) {
    ui::clearItems(dlg, filterList);
    for (const char* name : filterNames) ui::addItem(dlg, filterList, name);
    int chosen = 0;
    for (const auto& [number, text] : state.rows->framesLookedFor()) {
        const int at = ui::addItem(dlg, filterList, "Frame " + text);
        if (state.shown.filter() == RowFilter::oneFrame && state.shown.frame() == number) chosen = at;
    }
    if (state.shown.filter() != RowFilter::oneFrame) chosen = static_cast<int>(state.shown.filter());
    ui::setSelection(dlg, filterList, chosen);
}

// The filter the list shows: one of the fixed ones, or the frame of its entry.
void chooseFilter(ui::Window& dlg) {
    const int k = ui::selection(dlg, filterList);
    if (k < fixedFilters) {
        state.shown.choose(filters[std::max(k, 0)]);
        return;
    }
    const auto lookedFor = state.rows->framesLookedFor();
    const auto entry = static_cast<std::size_t>(k - fixedFilters);
    state.shown.choose(RowFilter::oneFrame, entry < lookedFor.size() ? lookedFor[entry].first : -1);
}

// The row of the decoding to select after the rows shown changed: the one selected before, or
// the first shown after it.
void showFilter(ui::Window& dlg, std::optional<std::size_t> keep) {
    state.shown.follow(*state.rows);
    framespart::showAllRows(dlg);
    const std::size_t shown = state.shown.size();
    const std::optional<std::size_t> last = shown > 0 ? std::optional(shown - 1) : std::nullopt;
    if (keep) {
        const std::optional<std::size_t> k = state.shown.firstFrom(*keep);
        framespart::selectShown(dlg, k ? k : last);
        return;
    }
    // Nothing selected before: the first row, or the last while a capture runs (the selection
    // then follows the end).
    framespart::selectShown(dlg, monitorState.capturing ? last : std::optional<std::size_t>(0));
}

// The first row that holds the byte at offset or comes after it.
std::optional<std::size_t> rowHolding(std::uint64_t offset) {
    for (std::size_t k = 0; k < state.rows->size(); ++k)
        if (std::uint64_t{(*state.rows)[k].offset} + (*state.rows)[k].length > offset) return k;
    return std::nullopt;
}

// The capture read anew against the direction, as far as it goes: finished when no capture
// runs. The selection goes to the row that holds the byte selected before.
void readCapture(ui::Window& dlg, frames::Direction direction) {
    if (!workImage) return;
    const std::optional<std::size_t> before = framespart::selectedRow(dlg);
    const std::optional<std::uint64_t> offset =
        before ? std::optional<std::uint64_t>((*state.rows)[*before].offset) : std::nullopt;
    ui::setRowCount(dlg, itemTable, 0);
    state.rows = std::make_unique<FrameRows>(*workImage, direction);
    if (monitorState.capturing)
        state.rows->follow(monitorState.chunks, captured());
    else
        state.rows->finish(monitorState.chunks, captured());
    fillFilterList(dlg);
    chooseFilter(dlg);
    showFilter(dlg, offset ? rowHolding(*offset) : std::nullopt);
}

void onFilter(ui::Window& dlg) {
    const std::optional<std::size_t> before = framespart::selectedRow(dlg);
    chooseFilter(dlg);
    showFilter(dlg, before);
    tell(dlg, "");
}

void findBad(ui::Window& dlg, bool forward) {
    const int selected = ui::selection(dlg, itemTable);
    const std::optional<std::size_t> from =
        selected >= 0 ? std::optional(static_cast<std::size_t>(selected)) : std::nullopt;
    const std::optional<std::size_t> k = state.shown.nextBad(*state.rows, from, forward);
    if (!k) {
        tell(dlg, forward ? "No bad row after the selected one." : "No bad row before the selected one.");
        return;
    }
    framespart::selectShown(dlg, k);
    tell(dlg, "");
}

// The ms typed: digits only, within the 32 bits the times have.
std::optional<std::uint32_t> typedMs(const std::string& text) {
    std::uint32_t ms = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, ms);
    if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
    return ms;
}

void goToTime(ui::Window& dlg) {
    const std::string text = ui::getText(dlg, timeEdit);
    const std::optional<std::uint32_t> ms = typedMs(text);
    if (!ms) {
        tell(dlg, "\"" + text + "\" is no time: type the ms since Start, 0 to 4294967295.");
        return;
    }
    const std::optional<std::size_t> k = state.shown.firstAtOrAfter(*state.rows, *ms);
    if (!k) {
        tell(dlg, "No row at or after " + std::to_string(*ms) + " ms.");
        return;
    }
    framespart::selectShown(dlg, k);
    ui::setFocus(dlg, itemTable);
    tell(dlg, "");
}

void copyRows(ui::Window& dlg) {
    const std::string lines = framespart::selectedLines(dlg);
    if (lines.empty()) {
        tell(dlg, "No row selected to copy.");
        return;
    }
    ui::setClipboardText(lines);
    tell(dlg, "");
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

// A line of frames::itemsCsv (ending in its line break) with the column clock_first after it
// when Start's clock is known: the local date and time of the item's first byte.
std::string withClock(std::string line, std::optional<std::string> clock) {
    if (!clock) return line;
    line.pop_back();
    return line + "," + *clock + "\n";
}

// The .csv of frames::itemsCsv, written a row at a time: the rows are never held whole as items.
bool writeRows(std::FILE* f) {
    const std::optional<std::int64_t> start = monitorState.startClockMs;
    const std::string header = frames::itemsCsv({});
    const std::string heading =
        withClock(header, start ? std::optional<std::string>("clock_first") : std::nullopt);
    bool ok = std::fputs(heading.c_str(), f) >= 0;
    for (std::size_t k = 0; ok && k < state.rows->size(); ++k) {
        const frames::Item item = state.rows->item(k, captured());
        const std::optional<std::string> clock =
            start ? std::optional(dateClockText(*start + item.msFirst.value_or(0))) : std::nullopt;
        const std::string line =
            withClock(frames::itemsCsv(std::span(&item, 1)).substr(header.size()), clock);
        ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    }
    return ok;
}

// Every row, whatever the filter shows; a new file replaces an old one only once written whole.
void saveFrames(ui::Window& dlg) {
    const std::optional<std::string> path = ui::fileDialog(&dlg, framesFileDialog());
    if (!path || path->empty()) return;
    if (replaceFileContents(*path, writeRows)) return;
    ui::messageBox(&dlg, "Can't save the frames file.", "File Save Error", ui::Icon::Exclamation,
                   ui::Buttons::Ok);
}

void initFramesWindow(ui::Window& dlg, frames::Direction direction) {
    state.window = &dlg;
    ui::loadAccelerators(dlg, "FRAMES");
    for (frames::Direction d : directions) ui::addItem(dlg, directionList, frames::directionText(d));
    ui::setSelection(dlg, directionList, directionIndex(direction));
    ui::setTextLimit(dlg, timeEdit, 10);
    framespart::setUpTable(dlg);
    readCapture(dlg, direction);
    state.shownAtMs = ui::currentTimeMs();
    ui::setFocus(dlg, itemTable);
}

bool framesCommand(ui::Window& dlg, const ui::Event& e) {
    switch (e.id) {
    case directionList:
        if (e.code == ui::Notify::SelChange) readCapture(dlg, shownDirection(dlg));
        return true;
    case filterList:
        if (e.code == ui::Notify::SelChange) onFilter(dlg);
        return true;
    case itemTable:
        if (e.code == ui::Notify::SelChange) framespart::showSelected(dlg);
        return true;
    case ui::idOk:  // Enter where no button has the focus: in the time, it goes there
        if (ui::focusId(dlg) == timeEdit) goToTime(dlg);
        return true;
    case goButton:
        goToTime(dlg);
        return true;
    case previousBadButton:
    case nextBadButton:
        findBad(dlg, e.id == nextBadButton);
        return true;
    case copyButton:
        copyRows(dlg);
        return true;
    case saveButton:
        saveFrames(dlg);
        return true;
    case closeButton:
        ui::destroyWindow(dlg);
        return true;
    default:
        return false;
    }
}

}  // namespace

void openFramesWindow(ui::Window& monitor, frames::Direction direction) {
    if (state.window && ui::isWindowAlive(state.window)) {
        ui::setFocus(*state.window, ui::focusId(*state.window));
        return;
    }
    if (!workImage) return;
    ui::createModeless(&monitor, "FRAMES", FRAMESPROC, static_cast<std::intptr_t>(direction));
}

void followFramesWindow() {
    if (!state.window || !state.rows) return;
    state.rows->follow(monitorState.chunks, captured());
    state.shown.follow(*state.rows);
    if (ui::currentTimeMs() - state.shownAtMs >= showMs) {
        showRows(*state.window);
        return;
    }
    if (state.showWaits) return;
    state.showWaits = true;
    ui::setTimer(*state.window, showTimer, showMs);
}

void restartFramesWindow() {
    if (!state.window) return;
    framespart::selectShown(*state.window, std::nullopt);
    readCapture(*state.window, shownDirection(*state.window));
}

void finishFramesWindow() {
    if (!state.window || !state.rows) return;
    state.rows->finish(monitorState.chunks, captured());
    state.shown.follow(*state.rows);
    showRows(*state.window);
}

void closeFramesWindow() {
    if (state.window && ui::isWindowAlive(state.window)) ui::destroyWindow(*state.window);
}

bool documentHasFrames(frames::Direction direction) {
    // The test of workImage comes first because framesOf needs the image it dereferences; without
    // a document the answer is false.
    return workImage && !frames::framesOf(*workImage, direction).empty();
}

bool FRAMESPROC(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        initFramesWindow(dlg, static_cast<frames::Direction>(e.param));
        return true;
    case ui::EventType::Command:
        return framesCommand(dlg, e);
    case ui::EventType::Timer:
        if (e.id == showTimer) showRows(dlg);
        return true;
    case ui::EventType::Destroy:
        state = FramesWindowState{};
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
