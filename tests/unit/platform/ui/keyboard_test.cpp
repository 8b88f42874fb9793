// The keyboard of the shared model as a dialog manager has it: Tab and Shift+Tab walk the
// controls in template order with a radio group as one stop, and the arrow keys move the check
// within a radio group as clicks do, and the selection of a list box. The main window's
// accelerators and a dialog's own (F3, Shift+F3, Ctrl+C) give their commands. Enter and Escape
// are covered with the rest of the model (headless_test.cpp).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/ui/headless/headless.h"

namespace ui {
namespace {

using ControlKind::Button;
using ControlKind::CheckBox;
using ControlKind::DefaultButton;
using ControlKind::Edit;
using ControlKind::Label;
using ControlKind::ListBox;
using ControlKind::RadioButton;

// Radios 20, 21, 22 form one group and 40, 41 another; the label 45 ends the second group.
constexpr ControlTemplate controls[] = {
    {Edit, 10, "", 0, 0, 40, 12},
    {RadioButton, 20, "A", 0, 20, 30, 10, style::group},
    {RadioButton, 21, "B", 0, 30, 30, 10},
    {RadioButton, 22, "C", 0, 40, 30, 10},
    {CheckBox, 30, "D", 0, 50, 30, 10, style::group},
    {RadioButton, 40, "E", 0, 60, 30, 10, style::group},
    {RadioButton, 41, "F", 0, 70, 30, 10},
    {Label, 45, "label", 0, 80, 30, 8, style::group},
    {ListBox, 50, "", 50, 0, 40, 40},
    {DefaultButton, idOk, "OK", 100, 0, 40, 14, style::group},
    {Button, idCancel, "Cancel", 100, 20, 40, 14},
};
static_assert(idsUnique(controls));
constexpr DialogTemplate dialog{"KeyboardTest",  "Keys", 0,       0,       150, 100,
                                "MS Sans Serif", 8,      nullptr, controls};
constexpr int cmdNew = 101, cmdOpen = 102;
constexpr MenuItem fileItems[] = {{"&New\tCtrl+N", cmdNew, {}}, {"&Open...\tCtrl+O", cmdOpen, {}}};
constexpr MenuItem bar[] = {{"&File", 0, fileItems}};
constexpr MenuTemplate menu{"KeyboardTestMenu", bar};
constexpr Accelerator keys[] = {{Key::CtrlN, cmdNew}, {Key::CtrlO, cmdOpen}};
constexpr AcceleratorTable accelerators{"KeyboardTestAcc", keys};
constexpr int cmdNext = 103, cmdPrevious = 104, cmdCopy = 105;
constexpr Accelerator dialogKeys[] = {{Key::F3, cmdNext}, {Key::ShiftF3, cmdPrevious}, {Key::CtrlC, cmdCopy}};
constexpr AcceleratorTable dialogAccelerators{"KeyboardTestDialogAcc", dialogKeys};
constexpr DialogTemplate mainTemplate{"KeyboardTestMain", "Main",  0, 0, 150, 100, "Arial", 10,
                                      "KeyboardTestMenu", controls};
const Registered registered[] = {Registered{dialog}, Registered{mainTemplate}, Registered{menu},
                                 Registered{accelerators}, Registered{dialogAccelerators}};

std::vector<std::pair<int, Notify>> commands;
bool record(Window&, const Event& e) {
    if (e.type == EventType::Command) commands.emplace_back(e.id, e.code);
    return true;
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless().reset();
        commands.clear();
        main = createMainWindow("KeyboardTestMain", record);
        ASSERT_NE(main, nullptr);
        dlg = createModeless(main, "KeyboardTest", record);
        ASSERT_NE(dlg, nullptr);
    }
    void TearDown() override { headless().reset(); }

    // Where the focus goes at each press of the key, starting from the edit 10.
    std::vector<int> walk(Key k, std::size_t presses) {
        setFocus(*dlg, 10);
        std::vector<int> ids;
        for (std::size_t i = 0; i < presses; ++i) {
            EXPECT_TRUE(user::key(*dlg, k));
            ids.push_back(focusId(*dlg));
        }
        return ids;
    }

    Window* main = nullptr;
    Window* dlg = nullptr;
};

TEST_F(KeyboardTest, ARadioGroupIsOneTabStopAtItsCheckedOrFirstButton) {
    // checked radios, disabled or hidden controls -> the focus at each Tab from the edit 10
    const struct {
        const char* what;
        std::vector<int> checked;
        std::vector<int> disabled;
        std::vector<int> hidden;
        std::vector<int> stops;
    } table[] = {
        {"none checked: the first of each group", {}, {}, {}, {20, 30, 40, 50, idOk, idCancel, 10}},
        {"the checked ones", {22, 41}, {}, {}, {22, 30, 41, 50, idOk, idCancel, 10}},
        {"both checked by the program: the first", {20, 22}, {}, {}, {20, 30, 40, 50, idOk, idCancel, 10}},
        {"a disabled first button is passed over", {}, {20}, {}, {21, 30, 40, 50, idOk, idCancel, 10}},
        {"a disabled checked one too", {21}, {21}, {}, {20, 30, 40, 50, idOk, idCancel, 10}},
        {"a hidden checked one too", {40}, {}, {40}, {20, 30, 41, 50, idOk, idCancel, 10}},
        {"a group nobody can reach is no stop", {}, {20, 21, 22}, {}, {30, 40, 50, idOk, idCancel, 10}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        for (const ControlTemplate& c : controls) {
            setChecked(*dlg, c.id, false);
            setEnabled(*dlg, c.id, true);
            setVisible(*dlg, c.id, true);
        }
        for (int id : row.checked) setChecked(*dlg, id, true);
        for (int id : row.disabled) setEnabled(*dlg, id, false);
        for (int id : row.hidden) setVisible(*dlg, id, false);
        EXPECT_EQ(walk(Key::Tab, row.stops.size()), row.stops);
        // Shift+Tab walks the same stops backwards, back to the edit.
        std::vector<int> back(row.stops.rbegin() + 1, row.stops.rend());
        back.push_back(10);
        EXPECT_EQ(walk(Key::ShiftTab, back.size()), back);
    }
    EXPECT_TRUE(commands.empty());  // moving the focus sends nothing
}

TEST_F(KeyboardTest, TabWithoutAFocusStartsAtTheFirstOrLastStop) {
    dlg->focus = 0;
    ASSERT_TRUE(user::key(*dlg, Key::Tab));
    EXPECT_EQ(focusId(*dlg), 10);
    dlg->focus = 0;
    ASSERT_TRUE(user::key(*dlg, Key::ShiftTab));
    EXPECT_EQ(focusId(*dlg), idCancel);
}

TEST_F(KeyboardTest, ArrowKeysCheckTheNextButtonOfTheGroupAsAClickDoes) {
    // focus, checked before, disabled, key -> handled, checked after, focus after, commands sent
    const struct {
        int focus;
        std::vector<int> checked;
        std::vector<int> disabled;
        Key key;
        bool handled;
        std::vector<int> checkedAfter;
        int focusAfter;
        std::vector<std::pair<int, Notify>> sent;
    } table[] = {
        {20, {20}, {}, Key::Right, true, {21}, 21, {{21, Notify::Clicked}}},
        {21, {21}, {}, Key::Down, true, {22}, 22, {{22, Notify::Clicked}}},
        {22, {22}, {}, Key::Right, true, {20}, 20, {{20, Notify::Clicked}}},  // wraps around
        {20, {20}, {}, Key::Left, true, {22}, 22, {{22, Notify::Clicked}}},   // backwards
        {21, {21}, {}, Key::Up, true, {20}, 20, {{20, Notify::Clicked}}},
        {20, {20}, {21}, Key::Right, true, {22}, 22, {{22, Notify::Clicked}}},  // a disabled one is passed
                                                                                // over
        {20, {}, {}, Key::Right, true, {21}, 21, {{21, Notify::Clicked}}},      // none checked yet
        {41, {41}, {}, Key::Right, true, {40}, 40, {{40, Notify::Clicked}}},    // the group ends at the label
        {20, {20}, {21, 22}, Key::Down, true, {20}, 20, {}},                    // no other button: nothing
        {30, {}, {}, Key::Right, false, {}, 30, {}},                            // not a radio button
        {10, {}, {}, Key::Down, false, {}, 10, {}},
    };
    const int radios[] = {20, 21, 22, 40, 41};
    for (const auto& row : table) {
        SCOPED_TRACE(::testing::Message() << "focus " << row.focus << " key " << static_cast<int>(row.key));
        for (int id : radios) {
            setChecked(*dlg, id, false);
            setEnabled(*dlg, id, true);
        }
        for (int id : row.checked) setChecked(*dlg, id, true);
        for (int id : row.disabled) setEnabled(*dlg, id, false);
        setFocus(*dlg, row.focus);
        commands.clear();
        EXPECT_EQ(user::key(*dlg, row.key), row.handled);
        std::vector<int> checkedAfter;
        for (int id : radios)
            if (isChecked(*dlg, id)) checkedAfter.push_back(id);
        EXPECT_EQ(checkedAfter, row.checkedAfter);
        EXPECT_EQ(focusId(*dlg), row.focusAfter);
        EXPECT_EQ(commands, row.sent);
    }
}

TEST_F(KeyboardTest, UpAndDownMoveTheSelectionOfAListBox) {
    for (const char* item : {"a", "b", "c"}) addItem(*dlg, 50, item);
    setFocus(*dlg, 50);
    // key | handled | selection after | commands sent
    const struct {
        Key key;
        bool handled;
        int selection;
        std::vector<std::pair<int, Notify>> sent;
    } table[] = {
        {Key::Down, true, 0, {{50, Notify::SelChange}}},  // no selection yet: the first row
        {Key::Down, true, 1, {{50, Notify::SelChange}}},
        {Key::Down, true, 2, {{50, Notify::SelChange}}},
        {Key::Down, true, 2, {}},  // the last row: it stays
        {Key::Up, true, 1, {{50, Notify::SelChange}}},
        {Key::Left, false, 1, {}},
        {Key::Up, true, 0, {{50, Notify::SelChange}}},
        {Key::Up, true, 0, {}},
    };
    for (const auto& row : table) {
        commands.clear();
        EXPECT_EQ(user::key(*dlg, row.key), row.handled);
        EXPECT_EQ(selection(*dlg, 50), row.selection);
        EXPECT_EQ(commands, row.sent);
    }
}

TEST_F(KeyboardTest, TheMainWindowTakesArrowsOnRadiosButKeepsTabForItsAccelerators) {
    setChecked(*main, 40, true);
    setFocus(*main, 40);
    EXPECT_TRUE(user::key(*main, Key::Down));
    EXPECT_TRUE(isChecked(*main, 41));
    EXPECT_FALSE(isChecked(*main, 40));
    EXPECT_EQ(commands, (std::vector<std::pair<int, Notify>>{{41, Notify::Clicked}}));
    // Without an accelerator for them Tab and Shift+Tab do nothing there.
    EXPECT_FALSE(user::key(*main, Key::Tab));
    EXPECT_FALSE(user::key(*main, Key::ShiftTab));
    EXPECT_EQ(focusId(*main), 41);
}

TEST_F(KeyboardTest, ShortcutsOfTheMainWindowSendTheirCommandUnlessItIsGrayed) {
    ASSERT_TRUE(loadAccelerators(*main, "KeyboardTestAcc"));
    EXPECT_TRUE(user::key(*main, Key::CtrlN));
    enableMenuItem(*main, cmdOpen, false);
    EXPECT_FALSE(user::key(*main, Key::CtrlO));  // grayed: nothing
    EXPECT_FALSE(user::key(*main, Key::CtrlS));  // not in the table
    EXPECT_FALSE(user::key(*dlg, Key::CtrlN));   // the dialog has none of its own
    EXPECT_EQ(commands, (std::vector<std::pair<int, Notify>>{{cmdNew, Notify::None}}));
}

TEST_F(KeyboardTest, ADialogsOwnKeysGiveTheirCommandsWhereverTheFocusIs) {
    EXPECT_FALSE(hasAccelerator(*dlg, Key::F3));
    EXPECT_FALSE(user::key(*dlg, Key::F3));
    ASSERT_TRUE(loadAccelerators(*dlg, "KeyboardTestDialogAcc"));
    // key | where the focus is
    const std::pair<Key, int> presses[] = {
        {Key::F3, 10}, {Key::ShiftF3, 50}, {Key::CtrlC, 50}, {Key::F3, 40}};
    for (const auto& [k, focus] : presses) {
        setFocus(*dlg, focus);
        EXPECT_TRUE(hasAccelerator(*dlg, k));
        EXPECT_TRUE(user::key(*dlg, k));
        EXPECT_EQ(focusId(*dlg), focus);
    }
    EXPECT_EQ(commands, (std::vector<std::pair<int, Notify>>{{cmdNext, Notify::None},
                                                             {cmdPrevious, Notify::None},
                                                             {cmdCopy, Notify::None},
                                                             {cmdNext, Notify::None}}));
    // The keys of the dialog still do what they do, the main window's shortcuts are not its.
    EXPECT_FALSE(hasAccelerator(*dlg, Key::CtrlN));
    EXPECT_FALSE(user::key(*dlg, Key::CtrlN));
    setFocus(*dlg, 10);
    EXPECT_TRUE(user::key(*dlg, Key::Tab));
    EXPECT_EQ(focusId(*dlg), 20);
}

}  // namespace
}  // namespace ui
