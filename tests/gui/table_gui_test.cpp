// The table control on Qt: the view shows the source's texts and tones in the cells on the
// screen and asks for no others, rows added at the end arrive in one insertion a flush and keep
// a followed table at its end, a cell edited with real keys (F2, typing, Enter) reaches the
// procedure as CellEdited while Escape during an edit closes only the editor, and Enter or a
// double click on a row is a DblClick. The model's rules are in tests/unit/platform/ui/table_test.cpp.
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

constexpr int logTable = 10, valueTable = 11, nameEdit = 12;
namespace st = style;
constexpr ControlTemplate controls[] = {
    {ControlKind::Table, logTable, "", 5, 5, 190, 60, st::followEnd | st::fixedPitch},
    {ControlKind::Table, valueTable, "", 5, 70, 190, 60},
    {ControlKind::Edit, nameEdit, "", 5, 136, 60, 12, st::autoHScroll},
    {ControlKind::DefaultButton, idOk, "OK", 100, 135, 40, 14},
    {ControlKind::Button, idCancel, "Cancel", 150, 135, 40, 14},
};
static_assert(idsUnique(controls));
constexpr DialogTemplate dialog{"TableGuiTest",  "Tables", 20,      20,      200, 155,
                                "MS Sans Serif", 8,        nullptr, controls};
const Registered registered{dialog};

using Commands = std::vector<std::pair<int, Notify>>;
Commands commands;
std::vector<std::string> values;  // the value table's second column
std::set<int> logRowsAsked;

// The procedure takes every edit of a value but "refused", and shows what it took.
bool record(Window& w, const Event& e) {
    if (e.type != EventType::Command) return false;
    commands.emplace_back(e.id, e.code);
    if (e.id != valueTable || e.code != Notify::CellEdited) return true;
    const CellEdit edit = lastCellEdit(w, valueTable);
    if (edit.text == "refused") return true;
    values.at(static_cast<std::size_t>(edit.row)) = edit.text;
    refreshRows(w, valueTable, edit.row, edit.row);
    return true;
}

std::string logCell(int row, int column) {
    logRowsAsked.insert(row);
    if (column == 0) return std::to_string(row);
    return "02 41 03";
}

std::string valueCell(int row, int column) {
    if (column == 0) return "E" + std::to_string(row);
    if (column == 1) return values.at(static_cast<std::size_t>(row));
    return "-";
}

class TableGuiTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        commands.clear();
        values.assign(10, "00");
        logRowsAsked.clear();
    }

    static Window& openDialog() {
        Window* w = createModeless(nullptr, "TableGuiTest", record);
        EXPECT_NE(w, nullptr);
        setTableColumns(*w, logTable, {{"No", 30}, {"Bytes", 60}});
        setTableSource(*w, logTable, TableSource{logCell, [](int row) {
                                                     return row % 3 == 1 ? RowTone::Bad : RowTone::Normal;
                                                 }});
        setTableColumns(*w, valueTable, {{"Element", 40}, {"Value", 40, true}, {"Note", 40}});
        setTableSource(*w, valueTable, TableSource{valueCell, nullptr});
        setRowCount(*w, valueTable, static_cast<int>(values.size()));
        qtBackend().flushPending();
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtBackend::windowWidget(*w)));
        commands.clear();
        return *w;
    }

    static QTableView* view(const Window& w, int id) { return widget<QTableView>(w, id); }

    static QRect cell(QTableView* v, int row, int column) {
        return v->visualRect(v->model()->index(row, column));
    }

    static void clickCell(QTableView* v, int row, int column) {
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, cell(v, row, column).center());
    }

    // The press of a double click's first click, then its second one.
    static void doubleClickCell(QTableView* v, int row, int column) {
        clickCell(v, row, column);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, cell(v, row, column).center());
    }

    // F2 on the view opens the editor of the current cell; the editor has the focus then.
    static QLineEdit* openEditor(QTableView* v) {
        QTest::keyClick(v, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(editor && v->isAncestorOf(editor));
        return editor;
    }

    static bool sent(int id, Notify code) {
        return std::find(commands.begin(), commands.end(), std::pair{id, code}) != commands.end();
    }
};

TEST_F(TableGuiTest, TheViewShowsTheSourcesCellsOnTheScreenAndAsksForNoOthers) {
    Window& w = openDialog();
    setRowCount(w, logTable, 1'000'000);
    qtBackend().flushPending();
    QTableView* log = view(w, logTable);
    ASSERT_EQ(log->model()->rowCount(), 1'000'000);
    EXPECT_EQ(log->model()->headerData(1, Qt::Horizontal).toString(), "Bytes");

    // Only the rows on the screen are asked for when the view paints; the empty log was at its
    // end, so it follows to the last row.
    const auto paintAndCheck = [&](int shownRow) {
        logRowsAsked.clear();
        log->viewport()->repaint();
        const int top = log->rowAt(0);
        int bottom = log->rowAt(log->viewport()->height() - 1);
        if (bottom < 0) bottom = log->model()->rowCount() - 1;  // below the last row
        EXPECT_LE(top, shownRow);
        EXPECT_GE(bottom, shownRow);
        ASSERT_FALSE(logRowsAsked.empty());
        EXPECT_GE(*logRowsAsked.begin(), top);
        EXPECT_LE(*logRowsAsked.rbegin(), bottom);
        EXPECT_LT(bottom - top, 20);
    };
    paintAndCheck(999'999);
    EXPECT_EQ(log->indexAt(cell(log, 999'999, 0).center()).data().toString(), "999999");

    log->scrollToTop();
    paintAndCheck(0);
    EXPECT_EQ(log->indexAt(cell(log, 2, 1).center()).data().toString(), "02 41 03");
    EXPECT_EQ(log->indexAt(cell(log, 2, 0).center()).data().toString(), "2");

    // A bad row has its light red ground; a normal one the view's white.
    const QImage picture = log->viewport()->grab().toImage();
    const QRect bad = cell(log, 1, 1);
    const QRect normal = cell(log, 2, 1);
    EXPECT_EQ(QColor(picture.pixel(bad.right() - 3, bad.top() + 2)), QColor(0xFD, 0xDD, 0xDD));
    EXPECT_EQ(QColor(picture.pixel(normal.right() - 3, normal.top() + 2)), QColor(Qt::white));

    // The program's selection far down scrolls there; still only the rows shown are asked for.
    setSelection(w, logTable, 500'000);
    paintAndCheck(500'000);

    // The log's cells stand in a fixed-pitch face, its headings and the other table in the
    // template's; the first column is as wide as its units, the last takes the rest.
    EXPECT_TRUE(QFontInfo(log->font()).fixedPitch());
    EXPECT_EQ(QFontInfo(log->font()).family(), "Liberation Mono");
    EXPECT_EQ(QFontInfo(log->horizontalHeader()->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(view(w, valueTable)->font()).family(), "Liberation Sans");
    const BaseUnits b = QtBackend::baseUnits(w);
    EXPECT_EQ(log->horizontalHeader()->sectionSize(0), unitsToPixelsX(30, b));
    EXPECT_EQ(log->horizontalHeader()->sectionSize(0) + log->horizontalHeader()->sectionSize(1),
              log->viewport()->width());
}

TEST_F(TableGuiTest, RowsAddedArriveInOneInsertionAndKeepAFollowedTableAtItsEnd) {
    Window& w = openDialog();
    QTableView* log = view(w, logTable);
    QTableView* valuesView = view(w, valueTable);
    setRowCount(w, logTable, 100);
    qtBackend().flushPending();
    std::vector<std::pair<int, int>> inserted;
    int resets = 0;
    QObject::connect(log->model(), &QAbstractItemModel::rowsInserted, log,
                     [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });
    QObject::connect(log->model(), &QAbstractItemModel::modelReset, log, [&] { ++resets; });

    // The user is at the end of the log.
    log->scrollToBottom();
    QScrollBar* bar = log->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    setRowCount(w, logTable, 130);
    setRowCount(w, logTable, 150);
    EXPECT_EQ(log->model()->rowCount(), 100);  // shown with the next flush
    qtBackend().flushPending();
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{100, 149}}));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(log->viewport()->rect().contains(cell(log, 149, 0)));

    // Scrolled up, the log stays where the user put it.
    bar->setValue(10);
    setRowCount(w, logTable, 200);
    qtBackend().flushPending();
    EXPECT_EQ(log->model()->rowCount(), 200);
    EXPECT_EQ(bar->value(), 10);

    // At the end with a row above the last one chosen, that row stays in view; with the last
    // one chosen, the log follows again.
    log->scrollToBottom();
    setSelection(w, logTable, 197);
    qtBackend().flushPending();
    const int atEnd = bar->value();
    setRowCount(w, logTable, 230);
    qtBackend().flushPending();
    EXPECT_EQ(bar->value(), atEnd);
    EXPECT_TRUE(log->viewport()->rect().contains(cell(log, 197, 0)));
    setSelection(w, logTable, 229);
    qtBackend().flushPending();
    log->scrollToBottom();
    setRowCount(w, logTable, 260);
    qtBackend().flushPending();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(log->viewport()->rect().contains(cell(log, 259, 0)));

    // A table without followEnd stays where it is, even at its end.
    valuesView->scrollToBottom();
    const int valuesAt = valuesView->verticalScrollBar()->value();
    values.resize(40, "00");
    setRowCount(w, valueTable, 40);
    qtBackend().flushPending();
    EXPECT_TRUE(QTest::qWaitFor([&] { return valuesView->verticalScrollBar()->maximum() > valuesAt; }, 5000));
    EXPECT_EQ(valuesView->verticalScrollBar()->value(), valuesAt);

    // Fewer rows are shown at once, and the rows left are shown anew.
    setRowCount(w, logTable, 20);
    EXPECT_EQ(log->model()->rowCount(), 20);
    EXPECT_EQ(inserted.size(), 4u);
}

TEST_F(TableGuiTest, ACellEditedWithF2TypingAndEnterReachesTheProcedure) {
    Window& w = openDialog();
    QTableView* v = view(w, valueTable);
    clickCell(v, 2, 1);
    EXPECT_EQ(selection(w, valueTable), 2);
    EXPECT_EQ(commands, (Commands{{valueTable, Notify::SelChange}}));
    EXPECT_EQ(focusId(w), valueTable);

    commands.clear();
    QLineEdit* editor = openEditor(v);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "00");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "7F");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return sent(valueTable, Notify::CellEdited); }, 5000));
    EXPECT_EQ(lastCellEdit(w, valueTable), (CellEdit{2, 1, "7F"}));
    EXPECT_EQ(values[2], "7F");
    EXPECT_EQ(cell(v, 2, 1).isValid(), true);
    EXPECT_EQ(v->model()->index(2, 1).data().toString(), "7F");
    // Enter committed the edit and pressed nothing else.
    EXPECT_EQ(commands, (Commands{{valueTable, Notify::CellEdited}}));
    EXPECT_TRUE(isWindowAlive(&w));

    // An edit the procedure refuses: the cell shows the source's text again.
    commands.clear();
    editor = openEditor(v);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "refused");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return sent(valueTable, Notify::CellEdited); }, 5000));
    EXPECT_EQ(lastCellEdit(w, valueTable).text, "refused");
    EXPECT_EQ(v->model()->index(2, 1).data().toString(), "7F");
}

TEST_F(TableGuiTest, F2OrTypingOnARowChosenByTheKeysEditsItsEditableCell) {
    Window& w = openDialog();
    QTableView* v = view(w, valueTable);
    setFocus(w, valueTable);
    QTest::keyClick(v, Qt::Key_Down);  // row 0, its first cell: one that takes no edit
    QTest::keyClick(v, Qt::Key_Down);
    ASSERT_EQ(selection(w, valueTable), 1);
    commands.clear();
    QLineEdit* editor = openEditor(v);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "42");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return sent(valueTable, Notify::CellEdited); }, 5000));
    EXPECT_EQ(lastCellEdit(w, valueTable), (CellEdit{1, 1, "42"}));

    // Typing on the next row begins an edit of its value with what is typed.
    QTest::keyClick(v, Qt::Key_Down);
    commands.clear();
    QTest::keyClicks(v, "5");
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return sent(valueTable, Notify::CellEdited); }, 5000));
    EXPECT_EQ(lastCellEdit(w, valueTable), (CellEdit{2, 1, "5"}));
}

TEST_F(TableGuiTest, EscapeDuringAnEditClosesTheEditorAndNotTheDialog) {
    Window& w = openDialog();
    QTableView* v = view(w, valueTable);
    clickCell(v, 1, 1);
    commands.clear();
    QLineEdit* editor = openEditor(v);
    ASSERT_NE(editor, nullptr);
    const QPointer<QLineEdit> open(editor);
    QTest::keyClicks(editor, "99");
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 5000));
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(values[1], "00");
    EXPECT_EQ(lastCellEdit(w, valueTable), CellEdit{});

    // Without an editor, Escape is the dialog's Cancel as ever.
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_EQ(commands, (Commands{{idCancel, Notify::None}}));
}

TEST_F(TableGuiTest, EnterOrADoubleClickOnARowIsADoubleClickAndOnAnEditableCellOpensTheEditor) {
    Window& w = openDialog();
    QTableView* v = view(w, valueTable);
    clickCell(v, 3, 0);
    commands.clear();
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_EQ(commands, (Commands{{valueTable, Notify::SelChange}, {valueTable, Notify::DblClick}}));

    commands.clear();
    doubleClickCell(v, 4, 2);
    EXPECT_EQ(selection(w, valueTable), 4);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), (std::pair{valueTable, Notify::DblClick}));

    commands.clear();
    doubleClickCell(v, 5, 1);
    EXPECT_FALSE(sent(valueTable, Notify::DblClick));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(v->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Escape);

    // Enter on a table without a current row is the dialog's: the default button.
    setSelection(w, valueTable, -1);
    setFocus(w, logTable);
    commands.clear();
    QTest::keyClick(view(w, logTable), Qt::Key_Return);
    EXPECT_EQ(commands, (Commands{{idOk, Notify::Clicked}}));
}

TEST_F(TableGuiTest, ATableIsOneTabStopWithTheFocusShownAndTheKeysChoosingRows) {
    Window& w = openDialog();
    QTableView* v = view(w, valueTable);
    setFocus(w, valueTable);
    ASSERT_TRUE(v->hasFocus());
    EXPECT_GT(highlightPixels(v), 2 * 14);

    QTest::keyClick(v, Qt::Key_Down);
    EXPECT_EQ(selection(w, valueTable), 0);
    QTest::keyClick(v, Qt::Key_End);
    EXPECT_EQ(selection(w, valueTable), 9);
    QTest::keyClick(v, Qt::Key_Home);
    EXPECT_EQ(selection(w, valueTable), 0);
    QTest::keyClick(v, Qt::Key_PageDown);
    EXPECT_GT(selection(w, valueTable), 1);
    EXPECT_EQ(commands, (Commands(4, {valueTable, Notify::SelChange})));

    QTest::keyClick(v, Qt::Key_Tab);
    EXPECT_EQ(focusId(w), nameEdit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusId(w), valueTable);
    EXPECT_TRUE(v->hasFocus());
}

}  // namespace
}  // namespace ui::test
