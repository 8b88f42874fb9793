// The Line window's timeline: a row an item of both directions in the order of their first byte,
// its cells made when shown from the session's timeline (a million rows cost their records, not
// their texts), bad checks, unknown runs and incomplete frames in colour and in words, and the
// selected item's segments and check below.
#include <optional>

#include "document/hex_digits.h"
#include "frames/item_text.h"
#include "line/line_text.h"
#include "monitor/capture.h"
#include "monitor/line_window_parts.h"
#include "resources/line_window_ids.h"

namespace vorn::linepart {

using namespace linewindow;

namespace {

LineWindowState& state = monitorState.line;

// The window's text is bytes shown as the original code page shows them: 0x1A and 0x1B are
// its arrows to the right and to the left.
constexpr const char* sentWord = "\x1A sent";
constexpr const char* receivedWord = "\x1B received";

// A row's cells are asked for one after the other: its item is made once for them.
const line::LineItem& itemAt(std::size_t row) {
    if (state.shownRow != row) {
        state.shownItem = state.timeline->item(row);
        state.shownRow = row;
    }
    return state.shownItem;
}

std::string checkText(const frames::Item& item) {
    if (item.kind != frames::ItemKind::frame) return frames::kindText(item.kind);
    if (item.check.verdict == frames::Verdict::none) return "";
    return std::string("BCC ") + frames::verdictText(item.check.verdict);
}

std::string frameText(const frames::Item& item) {
    if (item.kind == frames::ItemKind::unknown) return "unknown";
    return "#" + std::to_string(item.frame) + " " + item.name;
}

std::string cell(int row, int column) {
    if (!state.timeline || row < 0 || static_cast<std::size_t>(row) >= state.timeline->size()) return "";
    const auto r = static_cast<std::size_t>(row);
    const line::LineItem& li = itemAt(r);
    switch (column) {
    case timeColumn:
        return line::clockText(state.log->startUnixUs() + li.firstUs);
    case msColumn:
        return line::msText(li.firstUs);
    case directionColumn:
        return li.way == line::Way::out ? sentWord : receivedWord;
    case frameColumn:
        return frameText(li.item);
    case bytesColumn:
        return vorn::hexText(li.item.bytes, " ");
    case checkColumn:
        return checkText(li.item);
    case responseColumn: {
        const auto response = state.timeline->response(r);
        return response ? line::msText(*response) + " ms" : "";
    }
    default:
        return "";
    }
}

ui::RowTone tone(int row) {
    if (!state.timeline || row < 0 || static_cast<std::size_t>(row) >= state.timeline->size())
        return ui::RowTone::Normal;
    const auto r = static_cast<std::size_t>(row);
    if (state.timeline->verdict(r) == frames::Verdict::bad) return ui::RowTone::Bad;
    if (state.timeline->kind(r) != frames::ItemKind::frame) return ui::RowTone::Warn;
    return ui::RowTone::Normal;
}

std::string bytesWord(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

void setUpTimeline(ui::Window& w) {
    ui::setTableColumns(
        w, timelineTable,
        {{"Time", 58}, {"ms", 44}, {"", 54}, {"Frame", 76}, {"Check", 52}, {"Response", 48}, {"Bytes", 120}});
    ui::setTableSource(w, timelineTable, ui::TableSource{cell, tone});
    clearTimeline(w);
}

void clearTimeline(ui::Window& w) {
    state.shownRow.reset();
    ui::setRowCount(w, timelineTable, 0);
    ui::clearItems(w, detailList);
    ui::setText(w, countsText, state.timeline ? state.timeline->countsText() : "");
}

void showNewRows(ui::Window& w, std::size_t from) {
    if (!state.timeline) return;
    state.shownRow.reset();
    const int before = ui::rowCount(w, timelineTable);
    const int rows = static_cast<int>(std::min<std::size_t>(state.timeline->size(), ui::tableRowLimit));
    ui::setRowCount(w, timelineTable, rows);
    // Rows that an earlier item was put before, and the response of the first new one's follower.
    if (static_cast<int>(from) < before) ui::refreshRows(w, timelineTable, static_cast<int>(from), rows - 1);
    ui::setText(w, countsText, state.timeline->countsText());
    const int selected = ui::selection(w, timelineTable);
    if (selected >= static_cast<int>(from)) showSelectedItem(w);
}

void showSelectedItem(ui::Window& w) {
    ui::clearItems(w, detailList);
    const int row = ui::selection(w, timelineTable);
    if (!state.timeline || row < 0 || static_cast<std::size_t>(row) >= state.timeline->size()) return;
    const line::LineItem li = state.timeline->item(static_cast<std::size_t>(row));
    const frames::Item& item = li.item;
    const char* way = li.way == line::Way::out ? "sent" : "received";
    if (item.kind == frames::ItemKind::unknown)
        ui::addItem(w, detailList,
                    bytesWord(item.length) + " " + way + " that no frame starts with, from offset " +
                        std::to_string(item.offset));
    if (item.kind == frames::ItemKind::incomplete)
        ui::addItem(w, detailList,
                    bytesWord(item.length) + " " + way + " of #" + std::to_string(item.frame) + " " +
                        item.name + ", cut short: the line went quiet");
    for (const frames::SegmentValue& s : item.segments) ui::addItem(w, detailList, frames::segmentLine(s));
    if (const std::string check = frames::checkLine(item.check); !check.empty())
        ui::addItem(w, detailList, check);
}

}  // namespace vorn::linepart
