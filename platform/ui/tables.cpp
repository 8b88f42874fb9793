// The model's tables: columns, a source the cells are asked of, a row count, the rows selected
// and the user's edits of cells. No cell is stored: a row costs nothing until something shows it.
#include <algorithm>

#include "platform/ui/row_ranges.h"
#include "platform/ui/ui_internal.h"

namespace ui {

using namespace detail;

namespace {

Control* findTable(Window& w, int id) {
    Control* c = w.find(id);
    return c && c->kind == ControlKind::Table ? c : nullptr;
}

const Control* findTable(const Window& w, int id) {
    const Control* c = w.find(id);
    return c && c->kind == ControlKind::Table ? c : nullptr;
}

bool holdsRow(const Control& c, int row) { return row >= 0 && row < c.rows; }

bool holdsCell(const Control& c, int row, int column) {
    return holdsRow(c, row) && column >= 0 && column < static_cast<int>(c.columns.size());
}

void rowsChanged(Window& w, Control& c, int first, int last) {
    if (currentBackend && !w.destroyed) currentBackend->rowsChanged(w, c, first, last);
}

}  // namespace

void setTableColumns(Window& w, int id, std::vector<TableColumn> columns) {
    Control* c = findTable(w, id);
    if (!c) return;
    c->columns = std::move(columns);
    changed(w, *c, Change::Columns);
}

void setTableSource(Window& w, int id, TableSource source) {
    Control* c = findTable(w, id);
    if (!c) return;
    c->source = std::move(source);
    if (c->rows > 0) rowsChanged(w, *c, 0, c->rows - 1);
}

void setRowCount(Window& w, int id, int rows) {
    Control* c = findTable(w, id);
    if (!c) return;
    rows = std::clamp(rows, 0, tableRowLimit);
    if (rows == c->rows) return;
    c->rows = rows;
    changed(w, *c, Change::Rows);
    if (c->selection < rows && (c->rowsSelected.empty() || c->rowsSelected.back().last < rows)) return;
    c->rowsSelected = joinedRows(std::move(c->rowsSelected), rows);
    if (c->selection >= rows) c->selection = -1;
    if (c->selection < 0) c->rowsSelected.clear();
    changed(w, *c, Change::Selection);
}

int rowCount(const Window& w, int id) {
    const Control* c = findTable(w, id);
    return c ? c->rows : 0;
}

void refreshRows(Window& w, int id, int first, int last) {
    Control* c = findTable(w, id);
    if (!c) return;
    first = std::max(first, 0);
    last = std::min(last, c->rows - 1);
    if (first <= last) rowsChanged(w, *c, first, last);
}

std::string cellText(const Window& w, int id, int row, int column) {
    const Control* c = findTable(w, id);
    if (!c || !holdsCell(*c, row, column) || !c->source.cell) return {};
    return c->source.cell(row, column);
}

RowTone rowTone(const Window& w, int id, int row) {
    const Control* c = findTable(w, id);
    if (!c || !holdsRow(*c, row) || !c->source.tone) return RowTone::Normal;
    return c->source.tone(row);
}

CellEdit lastCellEdit(const Window& w, int id) {
    const Control* c = findTable(w, id);
    return c ? c->lastEdit : CellEdit{};
}

std::vector<RowRange> selectedRows(const Window& w, int id) {
    const Control* c = findTable(w, id);
    if (!c || c->selection < 0) return {};
    if (!c->rowsSelected.empty()) return c->rowsSelected;
    return {RowRange{c->selection, c->selection}};
}

namespace user {

bool editCell(Window& w, int id, int row, int column, std::string_view text) {
    Control* c = findTable(w, id);
    if (!c || !c->enabled || !c->visible || c->readOnly || !holdsCell(*c, row, column)) return false;
    if (!c->columns[static_cast<std::size_t>(column)].editable) return false;
    c->lastEdit = CellEdit{row, column, std::string(text)};
    takeFocus(w, id);
    sendEvent(w, Event{EventType::Command, id, Notify::CellEdited});
    return true;
}

bool selectRows(Window& w, int id, std::vector<RowRange> rows, int current) {
    Control* c = findTable(w, id);
    if (!c || !c->enabled || !c->visible || !(c->style & style::multiSelect) || !holdsRow(*c, current))
        return false;
    rows = joinedRows(std::move(rows), c->rows);
    if (rows.empty()) return false;
    takeFocus(w, id);
    c->selection = current;
    // One row alone is the plain selection of that row.
    const bool one = rows.size() == 1 && rows[0].first == rows[0].last && rows[0].first == current;
    c->rowsSelected = one ? std::vector<RowRange>{} : std::move(rows);
    changed(w, *c, Change::Selection);
    sendEvent(w, Event{EventType::Command, id, Notify::SelChange});
    return true;
}

}  // namespace user

}  // namespace ui
