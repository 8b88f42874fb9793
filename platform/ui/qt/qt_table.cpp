// The table control on Qt: a QTableView over an item model that asks the window model's source
// for the cells the view shows, and for nothing else, so that a million rows cost nothing per
// row. Rows added at the end are shown with the next flush of coalesced changes, one insertion
// for all added meanwhile; the user's choice of a row, a double click or Enter, and an edited
// cell go to the model as user actions.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "platform/ui/qt/qt_fonts.h"
#include "platform/ui/qt/qt_internal.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/row_ranges.h"

namespace ui::qt {

namespace {

// Readable tones, not garish: dark text on a light ground of the same hue.
QVariant toneText(RowTone tone) {
    switch (tone) {
    case RowTone::Quiet:
        return QColor(0x6E, 0x6E, 0x6E);
    case RowTone::Warn:
        return QColor(0x7A, 0x4A, 0x00);
    case RowTone::Bad:
        return QColor(0x9B, 0x11, 0x11);
    case RowTone::Normal:
        break;
    }
    return {};
}

QVariant toneGround(RowTone tone) {
    switch (tone) {
    case RowTone::Warn:
        return QColor(0xFF, 0xEF, 0xC2);
    case RowTone::Bad:
        return QColor(0xFD, 0xDD, 0xDD);
    case RowTone::Quiet:
    case RowTone::Normal:
        break;
    }
    return {};
}

// Room above and below a row's text, in pixels.
constexpr int rowPadding = 4;

}  // namespace

// The rows the view has: the model's, less those added since the last flush. The columns are
// kept as shown until the view has been told of new ones, so that every answer agrees with
// what the view was told; the cells themselves come from the model, which answers "" outside
// the table.
class TableModel final : public QAbstractTableModel {
public:
    TableModel(WindowView* v, std::size_t index, QTableView* view)
        : QAbstractTableModel(view), v_(v), index_(index), view_(view) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shownRows_; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& at, int role) const override {
        if (!at.isValid() || v_->dead) return {};
        const Window& w = *v_->window;
        const int id = control().id;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return toQt(cellText(w, id, at.row(), at.column()));
        case Qt::ForegroundRole:
            return toneText(rowTone(w, id, at.row()));
        case Qt::BackgroundRole:
            return toneGround(rowTone(w, id, at.row()));
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
        return toQt(columns_[static_cast<std::size_t>(section)].heading);
    }

    Qt::ItemFlags flags(const QModelIndex& at) const override {
        if (!at.isValid()) return Qt::NoItemFlags;
        const Qt::ItemFlags plain = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        return editable(at.column()) ? plain | Qt::ItemIsEditable : plain;
    }

    // What the user typed goes to the model as an edit; the cell then shows what the source
    // says, whether the procedure took the text or not.
    bool setData(const QModelIndex& at, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !at.isValid() || v_->dead) return false;
        const std::string typed = fromQt(value.toString());
        const int id = control().id;
        bool taken = false;
        const QPointer<TableModel> self(this);
        act(v_, [&](Window& w) { taken = user::editCell(w, id, at.row(), at.column(), typed); });
        if (!self || v_->dead || at.row() >= shownRows_ || at.column() >= columnCount({})) return taken;
        emit dataChanged(at, at);
        return taken;
    }

    void showColumns() {
        beginResetModel();
        columns_ = control().columns;
        shownRows_ = heardRows_ = control().rows;
        endResetModel();
    }

    // Fewer rows: those past the end go and the rest are shown anew, now. More: they wait for
    // showAppended; true when some wait.
    bool countChanged() {
        const int rows = control().rows;
        const bool fewer = rows < heardRows_;
        heardRows_ = rows;
        if (!fewer) return rows > shownRows_;
        if (rows < shownRows_) {
            beginRemoveRows(QModelIndex(), rows, shownRows_ - 1);
            shownRows_ = rows;
            endRemoveRows();
        }
        showRefreshed(0, shownRows_ - 1);
        return rows > shownRows_;
    }

    void showAppended() {
        const int rows = control().rows;
        if (rows <= shownRows_) return;
        const QScrollBar* bar = view_->verticalScrollBar();
        // A row the user chose above the last one stays in view: the log follows only a
        // selection on its last row, or none.
        const QModelIndex current = view_->currentIndex();
        const bool onLast = !current.isValid() || current.row() >= shownRows_ - 1;
        const bool follow = (control().style & style::followEnd) && bar->value() >= bar->maximum() && onLast;
        beginInsertRows(QModelIndex(), shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
        if (follow) view_->scrollToBottom();
    }

    void showRefreshed(int first, int last) {
        last = std::min(last, shownRows_ - 1);
        const int columns = columnCount({});
        if (first > last || columns == 0) return;
        emit dataChanged(index(std::max(0, first), 0), index(last, columns - 1));
    }

    bool editable(int column) const {
        if (v_->dead || column < 0 || column >= static_cast<int>(columns_.size())) return false;
        const Control& c = control();
        return columns_[static_cast<std::size_t>(column)].editable && c.enabled && !c.readOnly;
    }

private:
    const Control& control() const { return v_->window->controls()[index_]; }

    WindowView* v_;
    std::size_t index_;
    QTableView* view_;
    std::vector<TableColumn> columns_;
    int shownRows_ = 0;
    int heardRows_ = 0;  // the model's row count when last heard of
};

namespace {

// The keyboard of a table as the model has it: Enter on the selected row is a double click (on
// an editable cell it opens the editor), Home and End go to the first and last row, a table
// without a selection starts at its first row, and typing never searches the rows (a search
// would ask for every cell). Qt gives a table without a selection a current cell of its own when
// it takes the focus: that cell is not a row the user chose.
class TableView final : public QTableView {
public:
    TableView(WindowView* v, int id, QWidget* parent) : QTableView(parent), v_(v), id_(id) {}

    void keyboardSearch(const QString&) override {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // The window's own keys (Ctrl+C copying what the window means to copy, F3) are not the
        // table's: they go on to the window.
        if (windowAccelerator(v_, *e)) {
            e->ignore();
            return;
        }
        const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const bool typed = !e->text().isEmpty() && e->text().front().isPrint();
        if (plain && (typed || e->key() == Qt::Key_F2)) toEditableCell();
        if (plain && startsAtTheFirstRow(e->key())) {
            e->accept();
            chooseFirstRow();
            return;
        }
        if (plain && enter) {
            enterOnRow(e);
            return;
        }
        QTableView::keyPressEvent(e);
    }

    // The arrows across move within the row chosen; without one they choose none.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
        const bool across = action == MoveLeft || action == MoveRight;
        if (across && !selectionModel()->hasSelection()) return currentIndex();
        return QTableView::moveCursor(action, modifiers);
    }

private:
    bool startsAtTheFirstRow(int key) const {
        const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                           key == Qt::Key_PageDown || key == Qt::Key_Home;
        return moves && !selectionModel()->hasSelection() && model()->rowCount() > 0;
    }

    // A row chosen by the keys or by a click on a cell that takes no edit is edited in its first
    // cell that does: F2 or typing edit the row, not only a cell the user had to reach by the
    // arrows across, which shows no mark of its own. (Enter on such a row stays its double click.)
    void toEditableCell() {
        const QModelIndex current = currentIndex();
        if (state() == EditingState || !current.isValid() || (current.flags() & Qt::ItemIsEditable)) return;
        for (int column = 0; column < model()->columnCount(); ++column) {
            const QModelIndex cell = model()->index(current.row(), column);
            if (!(cell.flags() & Qt::ItemIsEditable)) continue;
            selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
            return;
        }
    }

    void chooseFirstRow() {
        const QModelIndex first = model()->index(0, std::max(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(first,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    void enterOnRow(QKeyEvent* e) {
        // The editor commits on Enter and passes the key on: it must not reach the dialog too.
        if (state() == EditingState) {
            e->accept();
            return;
        }
        const QModelIndex current = currentIndex();
        if (!current.isValid() || !selectionModel()->hasSelection()) {
            e->ignore();  // no row: the dialog's Enter
            return;
        }
        e->accept();
        if (current.flags() & Qt::ItemIsEditable) {
            edit(current);
            return;
        }
        const int row = current.row();
        act(v_, [&](Window& w) { user::doubleClick(w, id_, row); });
    }

    WindowView* v_;
    int id_;
};

bool multiSelect(const Control& c) { return (c.style & style::multiSelect) != 0; }

std::vector<RowRange> rowsOf(const QItemSelection& chosen, int rows) {
    std::vector<RowRange> out;
    for (const QItemSelectionRange& r : chosen) out.push_back(RowRange{r.top(), r.bottom()});
    return joinedRows(std::move(out), rows);
}

QItemSelection selectionOf(const TableModel* model, const std::vector<RowRange>& rows) {
    QItemSelection out;
    const int lastColumn = std::max(0, model->columnCount({}) - 1);
    for (const RowRange& r : rows) out.select(model->index(r.first, 0), model->index(r.last, lastColumn));
    return out;
}

// Several rows of a multiSelect table: selected as ranges, the current row among them.
void showSelectedRows(QTableView* view, TableModel* model, const Control& c,
                      const std::vector<RowRange>& rows) {
    QItemSelectionModel* chosen = view->selectionModel();
    const QModelIndex current = chosen->currentIndex();
    const QModelIndex at = model->index(c.selection, current.isValid() ? current.column() : 0);
    chosen->select(selectionOf(model, rows), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    chosen->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    view->scrollTo(at);
}

void showTableSelection(QTableView* view, TableModel* model, const Control& c) {
    QItemSelectionModel* chosen = view->selectionModel();
    if (c.selection < 0) {
        chosen->clear();
        return;
    }
    const std::vector<RowRange> rows =
        c.rowsSelected.empty() ? std::vector<RowRange>{{c.selection, c.selection}} : c.rowsSelected;
    if (std::max(c.selection, rows.back().last) >= model->rowCount({})) model->showAppended();
    const QModelIndex current = chosen->currentIndex();
    if (current.row() == c.selection && rowsOf(chosen->selection(), model->rowCount({})) == rows) return;
    if (!c.rowsSelected.empty()) {
        showSelectedRows(view, model, c, rows);
        return;
    }
    // The row's cell in the column the user is in, so that F2 edits where he was.
    const QModelIndex at = model->index(c.selection, current.isValid() ? current.column() : 0);
    chosen->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(at);
}

void showColumnWidths(WindowView& v, QTableView* view, const Control& c) {
    QHeaderView* header = view->horizontalHeader();
    for (std::size_t i = 0; i < c.columns.size(); ++i)
        header->resizeSection(static_cast<int>(i), unitsToPixelsX(std::max(0, c.columns[i].width), v.base));
}

// The rows the user selected in a multiSelect table, the current one (Qt moves it before it
// tells of the selection) the model's selection.
void reportRows(WindowView* v, int id, const QTableView* view, const TableModel* model) {
    const QItemSelectionModel* chosen = view->selectionModel();
    std::vector<RowRange> rows = rowsOf(chosen->selection(), model->rowCount({}));
    if (rows.empty()) return;
    const QModelIndex current = chosen->currentIndex();
    const int row = current.isValid() ? current.row() : rows.back().last;
    act(v, [&](Window& w) { user::selectRows(w, id, std::move(rows), row); });
}

// A row the user selects (a click, the arrow and page keys) becomes the model's selection, or in
// a multiSelect table the rows; the user cannot take the selection away (a Ctrl+click on the
// selected row), so the model's is shown again then.
void reportSelection(WindowView* v, const Control& c, TableView* view, TableModel* model) {
    const int id = c.id;
    const std::size_t index = indexOf(*v->window, c);
    const bool several = multiSelect(c);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [v, id, index, view, model, several] {
                         const QItemSelection chosen = view->selectionModel()->selection();
                         if (!chosen.isEmpty() && several) {
                             reportRows(v, id, view, model);
                             return;
                         }
                         if (!chosen.isEmpty()) {
                             const int row = chosen.first().top();
                             act(v, [&](Window& w) { user::select(w, id, row); });
                             return;
                         }
                         if (syncDepth > 0 || v->dead) return;
                         Syncing guard;
                         showTableSelection(view, model, v->window->controls()[index]);
                     });
    // A double click on an editable cell opens its editor instead.
    QObject::connect(view, &QAbstractItemView::doubleClicked, view, [v, id, model](const QModelIndex& at) {
        if (!at.isValid() || model->editable(at.column())) return;
        const int row = at.row();
        act(v, [&](Window& w) { user::doubleClick(w, id, row); });
    });
}

void setUpView(WindowView& v, TableView* view, const Control& c) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(multiSelect(c) ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // The table is one stop of the dialog's Tab cycle; the arrows move within it.
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    if (c.style & style::fixedPitch) {
        QFont mono(monoFace());
        mono.setStyleHint(QFont::Monospace);
        mono.setFixedPitch(true);
        mono.setPointSize(v.top->font().pointSize());
        view->setFont(mono);
    }
    QHeaderView* rows = view->verticalHeader();
    rows->hide();
    // Rows of one height are added up, not measured one by one.
    const int rowHeight = view->fontMetrics().height() + rowPadding;
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* headings = view->horizontalHeader();
    headings->setFont(v.top->font());
    headings->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headings->setSectionsClickable(false);
    headings->setHighlightSections(false);
    headings->setStretchLastSection(true);
}

}  // namespace

QWidget* makeTable(WindowView& v, std::size_t index) {
    const Control& c = v.window->controls()[index];
    auto* view = new TableView(&v, c.id, v.client);
    setUpView(v, view, c);
    auto* model = new TableModel(&v, index, view);
    view->setModel(model);
    v.controls[index].table = model;
    model->showColumns();
    showColumnWidths(v, view, c);
    reportSelection(&v, c, view, model);
    return view;
}

void showTableChange(WindowView& v, ControlView& cv, const Control& c, Change what) {
    auto* view = static_cast<QTableView*>(cv.widget);
    switch (what) {
    case Change::Columns:
        cv.table->showColumns();
        showColumnWidths(v, view, c);
        showTableSelection(view, cv.table, c);
        return;
    case Change::Rows:
        if (cv.table->countChanged() && !cv.dirty) {
            cv.dirty = true;
            QtBackend::Impl::current()->scheduleFlush(&v, true);
        }
        return;
    case Change::Selection:
        showTableSelection(view, cv.table, c);
        return;
    default:
        return;
    }
}

void showAppendedRows(ControlView& cv) {
    cv.dirty = false;
    cv.table->showAppended();
}

}  // namespace ui::qt

namespace ui {

void QtBackend::rowsChanged(Window& w, Control& c, int first, int last) {
    qt::WindowView* v = qt::viewOf(w);
    if (!v) return;
    const std::size_t i = qt::indexOf(w, c);
    if (i >= v->controls.size() || !v->controls[i].table) return;
    const qt::Syncing guard;
    v->controls[i].table->showRefreshed(first, last);
}

}  // namespace ui
