// A multiSelect table on Qt and a dialog's own keys: Shift with the arrow keys and Ctrl with a
// click select several rows, which reach the model with the current one; the program's
// selection of one row shows one row again; F3 and Ctrl+C reach the dialog's procedure as its
// accelerators from the table and an edit, except Ctrl+C in the edit, which copies the edit's
// text; and setClipboardText fills the system's clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <utility>
#include <vector>

#include "gui/gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

constexpr int rowsTable = 10, nameEdit = 11, cmdNext = 20, cmdCopy = 21;
constexpr ControlTemplate controls[] = {
    {ControlKind::Table, rowsTable, "", 5, 5, 190, 80, style::multiSelect},
    {ControlKind::Edit, nameEdit, "", 5, 90, 60, 12, style::autoHScroll},
    {ControlKind::Button, idCancel, "Close", 150, 90, 40, 14},
};
static_assert(idsUnique(controls));
constexpr DialogTemplate dialog{"TableRowsGuiTest", "Rows", 20,      20,      200, 110,
                                "MS Sans Serif",    8,      nullptr, controls};
constexpr Accelerator keys[] = {{Key::F3, cmdNext}, {Key::CtrlC, cmdCopy}};
constexpr AcceleratorTable accelerators{"TableRowsGuiTestKeys", keys};
const Registered registered[] = {Registered{dialog}, Registered{accelerators}};

std::vector<std::pair<int, Notify>> commands;
bool record(Window&, const Event& e) {
    if (e.type == EventType::Command) commands.emplace_back(e.id, e.code);
    return true;
}

class TableRowsGuiTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        commands.clear();
    }

    static Window& openDialog() {
        Window* w = createModeless(nullptr, "TableRowsGuiTest", record);
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(loadAccelerators(*w, "TableRowsGuiTestKeys"));
        setTableColumns(*w, rowsTable, {{"Row", 60}});
        setTableSource(*w, rowsTable,
                       TableSource{[](int row, int) { return "row " + std::to_string(row); }, nullptr});
        setRowCount(*w, rowsTable, 20);
        setFocus(*w, rowsTable);
        qtBackend().flushPending();
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtBackend::windowWidget(*w)));
        commands.clear();
        return *w;
    }

    static std::vector<RowRange> shownRows(QTableView* v) {
        std::vector<RowRange> out;
        for (const QItemSelectionRange& r : v->selectionModel()->selection())
            out.push_back({r.top(), r.bottom()});
        return out;
    }
};

TEST_F(TableRowsGuiTest, ShiftAndCtrlSelectSeveralRowsAndTheProgramsChoiceIsOneRow) {
    Window& w = openDialog();
    auto* view = widget<QTableView>(w, rowsTable);
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_Down);  // the first row
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selection(w, rowsTable), 3);
    EXPECT_EQ(selectedRows(w, rowsTable), (std::vector<RowRange>{{1, 3}}));
    const QRect row6 = view->visualRect(view->model()->index(6, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, row6.center());
    EXPECT_EQ(selection(w, rowsTable), 6);
    EXPECT_EQ(selectedRows(w, rowsTable), (std::vector<RowRange>{{1, 3}, {6, 6}}));
    EXPECT_EQ(commands.back(), (std::pair{rowsTable, Notify::SelChange}));

    setSelection(w, rowsTable, 9);
    EXPECT_EQ(shownRows(view), (std::vector<RowRange>{{9, 9}}));
    EXPECT_EQ(view->currentIndex().row(), 9);
    EXPECT_EQ(selectedRows(w, rowsTable), (std::vector<RowRange>{{9, 9}}));
}

TEST_F(TableRowsGuiTest, TheDialogsOwnKeysReachItsProcedureButCtrlCInAnEditCopiesTheEdit) {
    Window& w = openDialog();
    auto* view = widget<QTableView>(w, rowsTable);
    auto* edit = widget<QLineEdit>(w, nameEdit);
    ASSERT_TRUE(view && edit);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(view, Qt::Key_Down);
    commands.clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(commands,
              (std::vector<std::pair<int, Notify>>{{cmdCopy, Notify::None}, {cmdNext, Notify::None}}));
    // The table copied nothing of its own.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    commands.clear();
    edit->setFocus();
    QTest::keyClicks(edit, "typed");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "typed");
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(commands.back(), (std::pair{cmdNext, Notify::None}));
    EXPECT_EQ(std::count(commands.begin(), commands.end(), std::pair{cmdCopy, Notify::None}), 0);

    // Bytes go as the screen shows them: 0x80 is the euro sign of the code page.
    setClipboardText("02 41\n\x80 x\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("02 41\n\u20AC x\n"));
}

}  // namespace
}  // namespace ui::test
