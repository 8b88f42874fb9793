// The Frames window's table: a row an item of the rows the filter shows (its clock time, ms since
// Start, frame, check and bytes), its cells made from the row's record and the capture's bytes
// when shown, bad checks in red and unknown runs and
// incomplete frames in amber (each with its word as well), and the selected row's segments and
// check below.
#include <algorithm>

#include "document/hex_digits.h"
#include "frames/item_text.h"
#include "monitor/capture.h"
#include "monitor/clock_text.h"
#include "monitor/frames_window_parts.h"
#include "resources/frames_window_ids.h"

namespace vorn::framespart {

using namespace frameswindow;

namespace {

FramesWindowState& state = monitorState.framesWindow;

int shownCount() {
    if (!state.rows) return 0;
    return static_cast<int>(std::min<std::size_t>(state.shown.size(), ui::tableRowLimit));
}

// The record of the table's row k.
const FrameRow* rowAt(int k) {
    if (k < 0 || k >= shownCount()) return nullptr;
    return &(*state.rows)[state.shown.row(static_cast<std::size_t>(k))];
}

std::string checkText(const FrameRow& r) {
    if (r.kind != frames::ItemKind::frame) return frames::kindText(r.kind);
    if (r.verdict == frames::Verdict::none) return "";
    return std::string("BCC ") + frames::verdictText(r.verdict);
}

std::string bytesText(const FrameRow& r) {
    const std::span<const std::uint8_t> all = captured();
    const std::size_t from = std::min<std::size_t>(r.offset, all.size());
    return vorn::hexText(all.subspan(from, std::min<std::size_t>(r.length, all.size() - from)), " ");
}

std::string cell(int k, int column) {
    const FrameRow* r = rowAt(k);
    if (!r) return "";
    switch (column) {
    case timeColumn:
        return monitorState.startClockMs ? clockText(*monitorState.startClockMs + r->msFirst) : "";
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

ui::RowTone tone(int k) {
    const FrameRow* r = rowAt(k);
    if (!r || !isBadRow(*r)) return ui::RowTone::Normal;
    return r->verdict == frames::Verdict::bad ? ui::RowTone::Bad : ui::RowTone::Warn;
}

std::string countsLine() { return state.rows ? state.rows->countsText() : ""; }

}  // namespace

std::span<const std::uint8_t> captured() {
    const MonitorState& m = monitorState;
    if (!m.CaptureBuffer) return {};
    return {m.CaptureBuffer.get(), m.capturedCount};
}

void setUpTable(ui::Window& w) {
    ui::setTableColumns(w, itemTable,
                        {{"Time", 58}, {"ms", 40}, {"Frame", 84}, {"Check", 56}, {"Bytes", 140}});
    ui::setTableSource(w, itemTable, ui::TableSource{cell, tone});
}

void showAllRows(ui::Window& w) {
    ui::setRowCount(w, itemTable, 0);
    ui::setRowCount(w, itemTable, shownCount());
    ui::setText(w, countsText, countsLine());
    ui::clearItems(w, segmentList);
}

void showNewRows(ui::Window& w) {
    const int before = ui::rowCount(w, itemTable);
    const int rows = shownCount();
    if (const std::string counts = countsLine(); counts != ui::getText(w, countsText))
        ui::setText(w, countsText, counts);
    if (rows == before) return;
    const int selected = ui::selection(w, itemTable);
    const bool several = ui::selectedRows(w, itemTable).size() > 1;
    ui::setRowCount(w, itemTable, rows);
    if ((selected >= 0 && selected != before - 1) || several) return;
    selectShown(w, static_cast<std::size_t>(rows - 1));
}

void selectShown(ui::Window& w, std::optional<std::size_t> k) {
    const bool within = k && *k < static_cast<std::size_t>(shownCount());
    ui::setSelection(w, itemTable, within ? static_cast<int>(*k) : -1);
    showSelected(w);
}

std::optional<std::size_t> selectedRow(const ui::Window& w) {
    const int k = ui::selection(w, itemTable);
    if (!rowAt(k)) return std::nullopt;
    return state.shown.row(static_cast<std::size_t>(k));
}

// What the selected row holds: each segment's value and the check in words, or what kind of
// item it is when it is no whole frame.
void showSelected(ui::Window& w) {
    ui::clearItems(w, segmentList);
    const std::optional<std::size_t> row = selectedRow(w);
    if (!row) return;
    const frames::Item item = state.rows->item(*row, captured());
    if (item.kind == frames::ItemKind::unknown) ui::addItem(w, segmentList, frames::unknownRunText(item));
    if (item.kind == frames::ItemKind::incomplete)
        ui::addItem(w, segmentList,
                    std::to_string(item.length) + (item.length == 1 ? " byte" : " bytes") + " of #" +
                        std::to_string(item.frame) + " " + item.name + ", cut off by the end of the capture");
    for (const frames::SegmentValue& s : item.segments) ui::addItem(w, segmentList, frames::segmentLine(s));
    if (const std::string check = frames::checkLine(item.check); !check.empty())
        ui::addItem(w, segmentList, check);
}

std::string selectedLines(const ui::Window& w) {
    std::string out;
    for (const ui::RowRange& range : ui::selectedRows(w, itemTable))
        for (int k = range.first; k <= range.last; ++k)
            if (rowAt(k))
                out += frames::itemLine(
                           state.rows->item(state.shown.row(static_cast<std::size_t>(k)), captured())) +
                       "\n";
    return out;
}

}  // namespace vorn::framespart
