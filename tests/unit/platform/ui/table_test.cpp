// The model's table control on the headless backend: cells and tones asked of the source only
// for the cell in question and never outside the table, the row count's bounds, the user's
// edits and their refusals, the choice of a row by the user (select, the keys, Enter, a double
// click) against the program's, and the several rows a multiSelect table selects. How Qt shows a table is in
// tests/gui/table_gui_test.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/headless/headless.h"

namespace ui {
namespace {

constexpr int table = 100, nameEdit = 40, plainButton = 50;
// The table's place holds a heading and four rows of 12 dialog units: a page is 4 rows.
constexpr ControlTemplate controls[] = {
    {ControlKind::Table, table, "", 5, 5, 150, 60},
    {ControlKind::Edit, nameEdit, "", 5, 70, 40, 12},
    {ControlKind::Button, plainButton, "Plain", 50, 70, 40, 14},
    {ControlKind::DefaultButton, idOk, "OK", 100, 70, 40, 14},
};
static_assert(idsUnique(controls));
constexpr DialogTemplate tableDialog{"TableTest", "Table",         0, 0,       160,
                                     90,          "MS Sans Serif", 8, nullptr, controls};
constexpr ControlTemplate multiControls[] = {
    {ControlKind::Table, table, "", 5, 5, 150, 60, style::multiSelect},
};
constexpr DialogTemplate multiDialog{"TableMultiTest", "Rows",       0, 0, 160, 70, "MS Sans Serif", 8,
                                     nullptr,          multiControls};
const Registered registered[] = {Registered{tableDialog}, Registered{multiDialog}};

using Commands = std::vector<std::pair<int, Notify>>;
Commands commands;
bool record(Window&, const Event& e) {
    if (e.type == EventType::Command) commands.emplace_back(e.id, e.code);
    return true;
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless().reset();
        commands.clear();
        w = createModeless(nullptr, "TableTest", record);
        ASSERT_NE(w, nullptr);
        setTableColumns(*w, table, {{"Index", 30, false}, {"Value", 40, true}, {"Note", 40, false}});
        setTableSource(
            *w, table,
            TableSource{
                [this](int row, int column) {
                    ++cellsAsked;
                    return "r" + std::to_string(row) + "c" + std::to_string(column);
                },
                [this](int row) {
                    ++tonesAsked;
                    const RowTone tones[] = {RowTone::Normal, RowTone::Warn, RowTone::Bad, RowTone::Quiet};
                    return tones[row % 4];
                }});
        commands.clear();
    }
    void TearDown() override { headless().reset(); }

    Window* w = nullptr;
    int cellsAsked = 0;
    int tonesAsked = 0;
};

TEST_F(TableTest, CellsAndTonesAreAskedForOneAtATimeAndNeverOutsideTheTable) {
    setRowCount(*w, table, 1'000'000);
    EXPECT_EQ(rowCount(*w, table), 1'000'000);
    EXPECT_EQ(cellsAsked, 0);
    EXPECT_EQ(cellText(*w, table, 999'999, 2), "r999999c2");
    EXPECT_EQ(rowTone(*w, table, 6), RowTone::Bad);
    EXPECT_EQ(cellsAsked, 1);
    EXPECT_EQ(tonesAsked, 1);
    // row, column of a cell outside the table
    const std::pair<int, int> outside[] = {{-1, 0}, {1'000'000, 0}, {0, -1}, {0, 3}};
    for (const auto& [row, column] : outside)
        EXPECT_EQ(cellText(*w, table, row, column), "") << row << ", " << column;
    for (const int row : {-1, 1'000'000}) EXPECT_EQ(rowTone(*w, table, row), RowTone::Normal) << row;
    EXPECT_EQ(cellsAsked, 1);
    EXPECT_EQ(tonesAsked, 1);
    // Other controls have no rows, and a table without a source shows nothing.
    EXPECT_EQ(cellText(*w, nameEdit, 0, 0), "");
    EXPECT_EQ(rowCount(*w, nameEdit), 0);
    setTableSource(*w, table, TableSource{});
    EXPECT_EQ(cellText(*w, table, 0, 0), "");
    EXPECT_EQ(rowTone(*w, table, 1), RowTone::Normal);
}

TEST_F(TableTest, TheRowCountStaysWithinTheLimit) {
    // count set, count taken
    const std::pair<int, int> counts[] = {
        {5, 5}, {-1, 0}, {tableRowLimit, tableRowLimit}, {tableRowLimit + 1, tableRowLimit}, {0, 0}};
    for (const auto& [set, taken] : counts) {
        setRowCount(*w, table, set);
        EXPECT_EQ(rowCount(*w, table), taken) << set;
    }
}

TEST_F(TableTest, AnEditIsStoredAndReportedOnlyForAnEditableCellTheUserCanReach) {
    setRowCount(*w, table, 3);
    setFocus(*w, nameEdit);
    struct Refusal {
        const char* what;
        int id, row, column;
        std::function<void(Window&)> before;
    };
    // why the edit is refused, control, row, column, what the program did first
    const Refusal refusals[] = {
        {"missing control", 999, 0, 1, nullptr},
        {"not a table", nameEdit, 0, 1, nullptr},
        {"column not editable", table, 0, 0, nullptr},
        {"row before the first", table, -1, 1, nullptr},
        {"row past the last", table, 3, 1, nullptr},
        {"column past the last", table, 0, 3, nullptr},
        {"disabled", table, 0, 1, [](Window& win) { setEnabled(win, table, false); }},
        {"hidden", table, 0, 1, [](Window& win) { setVisible(win, table, false); }},
        {"read-only", table, 0, 1, [](Window& win) { setReadOnly(win, table, true); }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        if (r.before) r.before(*w);
        EXPECT_FALSE(user::editCell(*w, r.id, r.row, r.column, "12"));
        setEnabled(*w, table, true);
        setVisible(*w, table, true);
        setReadOnly(*w, table, false);
    }
    EXPECT_EQ(lastCellEdit(*w, table), CellEdit{});
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(focusId(*w), nameEdit);

    EXPECT_TRUE(user::editCell(*w, table, 2, 1, std::string("1\0\xFF", 3)));
    EXPECT_EQ(lastCellEdit(*w, table), (CellEdit{2, 1, std::string("1\0\xFF", 3)}));
    EXPECT_EQ(commands, (Commands{{table, Notify::CellEdited}}));
    EXPECT_EQ(focusId(*w), table);
    // The table keeps no text: the cell shows what the source says.
    EXPECT_EQ(cellText(*w, table, 2, 1), "r2c1");
    EXPECT_EQ(lastCellEdit(*w, nameEdit), CellEdit{});
}

TEST_F(TableTest, TheUsersChoiceOfARowNotifiesAndTheProgramsDoesNot) {
    setRowCount(*w, table, 10);
    setSelection(*w, table, 3);
    EXPECT_EQ(selection(*w, table), 3);
    setSelection(*w, table, 10);  // past the end: none
    EXPECT_EQ(selection(*w, table), -1);
    EXPECT_TRUE(commands.empty());

    EXPECT_TRUE(user::select(*w, table, 9));
    EXPECT_FALSE(user::select(*w, table, 10));
    EXPECT_FALSE(user::select(*w, table, -1));
    EXPECT_EQ(selection(*w, table), 9);
    EXPECT_EQ(commands, (Commands{{table, Notify::SelChange}}));
    EXPECT_EQ(focusId(*w), table);

    commands.clear();
    EXPECT_TRUE(user::doubleClick(*w, table, 4));
    EXPECT_EQ(selection(*w, table), 4);
    EXPECT_EQ(commands, (Commands{{table, Notify::SelChange}, {table, Notify::DblClick}}));

    // Fewer rows than the selected one: the selection goes.
    setRowCount(*w, table, 4);
    EXPECT_EQ(selection(*w, table), -1);
}

TEST_F(TableTest, AMultiSelectTableSelectsSeveralRowsAndTheProgramOrAKeyOneAgain) {
    // A plain table takes no rows.
    setRowCount(*w, table, 10);
    EXPECT_FALSE(user::selectRows(*w, table, {{1, 3}}, 2));
    EXPECT_EQ(selectedRows(*w, table), std::vector<RowRange>{});
    EXPECT_TRUE(user::select(*w, table, 4));
    EXPECT_EQ(selectedRows(*w, table), (std::vector<RowRange>{{4, 4}}));

    Window* m = createModeless(nullptr, "TableMultiTest", record);
    ASSERT_NE(m, nullptr);
    setRowCount(*m, table, 10);
    commands.clear();
    // what the user selects | the current row | the rows selected then
    const struct {
        std::vector<RowRange> chosen;
        int current;
        std::vector<RowRange> rows;
    } cases[] = {
        {{{2, 4}}, 4, {{2, 4}}},
        {{{8, 6}, {1, 1}}, 1, {{1, 1}, {6, 8}}},
        {{{0, 2}, {3, 5}, {4, 4}}, 0, {{0, 5}}},
        {{{7, 30}, {-5, 0}}, 9, {{0, 0}, {7, 9}}},
        {{{6, 6}}, 6, {{6, 6}}},
        {{{6, 6}}, 2, {{6, 6}}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(user::selectRows(*m, table, c.chosen, c.current));
        EXPECT_EQ(selection(*m, table), c.current);
        EXPECT_EQ(selectedRows(*m, table), c.rows);
    }
    EXPECT_EQ(commands, Commands(std::size(cases), {table, Notify::SelChange}));
    // No row in the table, a current row outside it, a disabled table: nothing changes.
    EXPECT_FALSE(user::selectRows(*m, table, {{10, 12}}, 3));
    EXPECT_FALSE(user::selectRows(*m, table, {{1, 2}}, 10));
    setEnabled(*m, table, false);
    EXPECT_FALSE(user::selectRows(*m, table, {{1, 2}}, 1));
    setEnabled(*m, table, true);
    EXPECT_EQ(selectedRows(*m, table), (std::vector<RowRange>{{6, 6}}));
    EXPECT_EQ(commands.size(), std::size(cases));

    // Fewer rows cut the ranges; the current row past the end takes them all away.
    EXPECT_TRUE(user::selectRows(*m, table, {{1, 2}, {5, 9}}, 1));
    setRowCount(*m, table, 7);
    EXPECT_EQ(selectedRows(*m, table), (std::vector<RowRange>{{1, 2}, {5, 6}}));
    EXPECT_TRUE(user::selectRows(*m, table, {{1, 2}, {5, 6}}, 6));
    setRowCount(*m, table, 4);
    EXPECT_EQ(selection(*m, table), -1);
    EXPECT_EQ(selectedRows(*m, table), std::vector<RowRange>{});

    // The program's selection, the user's of one row and the keys select one row.
    setRowCount(*m, table, 10);
    EXPECT_TRUE(user::selectRows(*m, table, {{1, 3}}, 3));
    setSelection(*m, table, 5);
    EXPECT_EQ(selectedRows(*m, table), (std::vector<RowRange>{{5, 5}}));
    EXPECT_TRUE(user::selectRows(*m, table, {{1, 3}}, 3));
    EXPECT_TRUE(user::select(*m, table, 8));
    EXPECT_EQ(selectedRows(*m, table), (std::vector<RowRange>{{8, 8}}));
    EXPECT_TRUE(user::selectRows(*m, table, {{1, 3}}, 3));
    EXPECT_TRUE(user::key(*m, Key::Down));
    EXPECT_EQ(selectedRows(*m, table), (std::vector<RowRange>{{4, 4}}));
}

TEST_F(TableTest, KeysMoveTheSelectionOfAFocusedTableAndEnterOnARowIsADoubleClick) {
    setRowCount(*w, table, 10);
    struct Case {
        int from;
        Key key;
        int to;
        Commands sent;
    };
    // selection before, key pressed on the focused table, selection after, what the procedure got
    const Case cases[] = {
        {-1, Key::Down, 0, {{table, Notify::SelChange}}},
        {-1, Key::End, 9, {{table, Notify::SelChange}}},
        {4, Key::Down, 5, {{table, Notify::SelChange}}},
        {4, Key::Up, 3, {{table, Notify::SelChange}}},
        {0, Key::Up, 0, {}},  // at the first row it stays
        {9, Key::Down, 9, {}},
        {4, Key::Home, 0, {{table, Notify::SelChange}}},
        {4, Key::End, 9, {{table, Notify::SelChange}}},
        {1, Key::PageDown, 5, {{table, Notify::SelChange}}},  // a page of 4 rows
        {7, Key::PageDown, 9, {{table, Notify::SelChange}}},
        {6, Key::PageUp, 2, {{table, Notify::SelChange}}},
        {2, Key::PageUp, 0, {{table, Notify::SelChange}}},
        {4, Key::Left, 4, {}},  // the arrows across do not choose a row
        {4, Key::Enter, 4, {{table, Notify::SelChange}, {table, Notify::DblClick}}},
        {-1, Key::Enter, -1, {{idOk, Notify::Clicked}}},  // no row: the default button's Enter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " key " << static_cast<int>(c.key));
        setSelection(*w, table, c.from);
        ASSERT_TRUE(user::focus(*w, table));
        commands.clear();
        user::key(*w, c.key);
        EXPECT_EQ(selection(*w, table), c.to);
        EXPECT_EQ(commands, c.sent);
    }
    // The keys move nothing in a table without rows, and Tab leaves it: it is one stop.
    setRowCount(*w, table, 0);
    user::focus(*w, table);
    commands.clear();
    EXPECT_TRUE(user::key(*w, Key::Down));
    EXPECT_TRUE(commands.empty());
    user::key(*w, Key::Tab);
    EXPECT_EQ(focusId(*w), nameEdit);
    user::key(*w, Key::ShiftTab);
    EXPECT_EQ(focusId(*w), table);
}

TEST_F(TableTest, RefreshedRowsReachTheBackendOnlyWithinTheTable) {
    setRowCount(*w, table, 10);
    // first, last asked for; whether anything is shown anew
    const struct {
        int first, last;
        bool shown;
    } cases[] = {{2, 4, true},    {-5, 0, true}, {9, 100, true},
                 {10, 12, false}, {5, 4, false}, {-3, -1, false}};
    for (const auto& c : cases) {
        const int before = headless().changes;
        refreshRows(*w, table, c.first, c.last);
        EXPECT_EQ(headless().changes - before, c.shown ? 1 : 0) << c.first << ".." << c.last;
    }
}

}  // namespace
}  // namespace ui
