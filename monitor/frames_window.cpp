#include "monitor/frames_window.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "document/file_replace.h"
#include "frames/item_text.h"
#include "frames/wire_chars.h"
#include "monitor/capture.h"
#include "resources/frames_window_ids.h"

namespace vorn {

using namespace frameswindow;

namespace {

constexpr frames::Direction directions[] = {frames::Direction::receive, frames::Direction::send,
                                            frames::Direction::both};

FramesWindowState& state = monitorState.framesWindow;

int directionIndex(frames::Direction d) {
    for (int i = 0; i < 3; ++i)
        if (directions[i] == d) return i;
    return 0;
}

std::span<const std::uint8_t> captured() {
    const MonitorState& m = monitorState;
    if (!m.CaptureBuffer) return {};
    return {m.CaptureBuffer.get(), m.capturedCount};
}

const FrameRow* rowAt(int row) {
    if (!state.rows || row < 0 || static_cast<std::size_t>(row) >= state.rows->size()) return nullptr;
    return &(*state.rows)[static_cast<std::size_t>(row)];
}

std::string checkText(const FrameRow& r) {
    if (r.kind != frames::ItemKind::frame) return frames::kindText(r.kind);
    if (r.verdict == frames::Verdict::none) return "";
    return std::string("BCC ") + frames::verdictText(r.verdict);
}

std::string bytesText(const FrameRow& r) {
    const std::span<const std::uint8_t> all = captured();
    const std::size_t from = std::min<std::size_t>(r.offset, all.size());
    return frames::hexText(all.subspan(from, std::min<std::size_t>(r.length, all.size() - from)), " ");
}

std::string cell(int row, int column) {
    const FrameRow* r = rowAt(row);
    if (!r) return "";
    switch (column) {
    case msColumn:
        return std::to_string(r->msFirst);
    case frameColumn:
        return state.rows->frameText(*r);
    case checkColumn:
        return checkText(*r);
    case bytesColumn:
        return bytesText(*r);
    default:
        return "";
    }
}

ui::RowTone tone(int row) {
    const FrameRow* r = rowAt(row);
    if (!r || !isBadRow(*r)) return ui::RowTone::Normal;
    return r->verdict == frames::Verdict::bad ? ui::RowTone::Bad : ui::RowTone::Warn;
}

// What the selected row holds: each segment's value and the check in words, or what kind of
// item it is when it is no whole frame.
void showSelected(ui::Window& dlg) {
    ui::clearItems(dlg, segmentList);
    const int row = ui::selection(dlg, itemTable);
    if (!rowAt(row)) return;
    const frames::Item item = state.rows->item(static_cast<std::size_t>(row), captured());
    if (item.kind == frames::ItemKind::unknown) ui::addItem(dlg, segmentList, frames::unknownRunText(item));
    if (item.kind == frames::ItemKind::incomplete)
        ui::addItem(dlg, segmentList,
                    std::to_string(item.length) + (item.length == 1 ? " byte" : " bytes") + " of #" +
                        std::to_string(item.frame) + " " + item.name + ", cut off by the end of the capture");
    for (const frames::SegmentValue& s : item.segments) ui::addItem(dlg, segmentList, frames::segmentLine(s));
    if (const std::string check = frames::checkLine(item.check); !check.empty())
        ui::addItem(dlg, segmentList, check);
}

int rowsNow() {
    return state.rows ? static_cast<int>(std::min<std::size_t>(state.rows->size(), ui::tableRowLimit)) : 0;
}

// The rows the decoding added are shown with the count line; the selection stays where it is,
// unless it was on the last row (or there was none): then it follows the end, as a view scrolled
// to the end does.
void showNewRows(ui::Window& dlg) {
    const int before = ui::rowCount(dlg, itemTable);
    const int rows = rowsNow();
    if (rows == before) return;
    const int selected = ui::selection(dlg, itemTable);
    ui::setRowCount(dlg, itemTable, rows);
    ui::setText(dlg, countsText, state.rows->countsText());
    if (selected >= 0 && selected != before - 1) return;
    ui::setSelection(dlg, itemTable, rows - 1);
    showSelected(dlg);
}

// The first row that holds the byte at offset or comes after it; the last row when none does.
int rowHolding(std::uint32_t offset) {
    const int rows = rowsNow();
    for (int k = 0; k < rows; ++k) {
        const FrameRow& r = *rowAt(k);
        if (r.offset + r.length > offset) return k;
    }
    return rows - 1;
}

// The capture read anew against the direction, as far as it goes: finished when no capture
// runs. The selection goes to the row holding the byte selected before, or to the first row
// (the last while a capture runs, which the selection then follows).
void readCapture(ui::Window& dlg, frames::Direction direction) {
    const FrameRow* before = rowAt(ui::selection(dlg, itemTable));
    const bool keep = before != nullptr;
    const std::uint32_t offset = before ? before->offset : 0;
    ui::setRowCount(dlg, itemTable, 0);
    state.rows.reset();
    if (workImage) {
        state.rows = std::make_unique<FrameRows>(*workImage, direction);
        if (monitorState.capturing)
            state.rows->follow(monitorState.chunks, captured());
        else
            state.rows->finish(monitorState.chunks, captured());
    }
    const int rows = rowsNow();
    ui::setRowCount(dlg, itemTable, rows);
    ui::setText(dlg, countsText, state.rows ? state.rows->countsText() : "");
    const int chosen = keep ? rowHolding(offset) : monitorState.capturing ? rows - 1 : 0;
    ui::setSelection(dlg, itemTable, rows == 0 ? -1 : chosen);
    showSelected(dlg);
}

frames::Direction shownDirection(const ui::Window& dlg) {
    return directions[std::clamp(ui::selection(dlg, directionList), 0, 2)];
}

void initFramesWindow(ui::Window& dlg, frames::Direction direction) {
    state.window = &dlg;
    for (frames::Direction d : directions) ui::addItem(dlg, directionList, frames::directionText(d));
    ui::setSelection(dlg, directionList, directionIndex(direction));
    ui::setTableColumns(dlg, itemTable, {{"ms", 40}, {"Frame", 84}, {"Check", 56}, {"Bytes", 200}});
    ui::setTableSource(dlg, itemTable, ui::TableSource{cell, tone});
    readCapture(dlg, direction);
    ui::setFocus(dlg, itemTable);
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

// The .csv of frames::itemsCsv, written a row at a time: the rows are never held whole as items.
bool writeRows(std::FILE* f) {
    const std::string header = frames::itemsCsv({});
    bool ok = std::fputs(header.c_str(), f) >= 0;
    const std::size_t rows = state.rows ? state.rows->size() : 0;
    for (std::size_t k = 0; ok && k < rows; ++k) {
        const frames::Item item = state.rows->item(k, captured());
        const std::string line = frames::itemsCsv(std::span(&item, 1)).substr(header.size());
        ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    }
    return ok;
}

// A new file replaces an old one only once written whole.
void saveFrames(ui::Window& dlg) {
    const std::optional<std::string> path = ui::fileDialog(&dlg, framesFileDialog());
    if (!path || path->empty()) return;
    if (replaceFileContents(*path, writeRows)) return;
    ui::messageBox(&dlg, "Can't save the frames file.", "File Save Error", ui::Icon::Exclamation,
                   ui::Buttons::Ok);
}

bool framesCommand(ui::Window& dlg, const ui::Event& e) {
    switch (e.id) {
    case directionList:
        if (e.code == ui::Notify::SelChange) readCapture(dlg, shownDirection(dlg));
        return true;
    case itemTable:
        if (e.code == ui::Notify::SelChange) showSelected(dlg);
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
    ui::createModeless(&monitor, "FRAMES", FRAMESPROC, static_cast<std::intptr_t>(direction));
}

void followFramesWindow() {
    if (!state.window || !state.rows) return;
    state.rows->follow(monitorState.chunks, captured());
    showNewRows(*state.window);
}

void restartFramesWindow() {
    if (state.window) readCapture(*state.window, shownDirection(*state.window));
}

void finishFramesWindow() {
    if (!state.window || !state.rows) return;
    state.rows->finish(monitorState.chunks, captured());
    showNewRows(*state.window);
}

void closeFramesWindow() {
    if (state.window && ui::isWindowAlive(state.window)) ui::destroyWindow(*state.window);
}

bool documentHasFrames(frames::Direction direction) {
    return workImage && !frames::framesOf(*workImage, direction).empty();
}

bool FRAMESPROC(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        initFramesWindow(dlg, static_cast<frames::Direction>(e.param));
        return true;
    case ui::EventType::Command:
        return framesCommand(dlg, e);
    case ui::EventType::Destroy:
        state = FramesWindowState{};
        return true;
    default:
        return false;
    }
}

}  // namespace vorn
