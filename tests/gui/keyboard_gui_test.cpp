// The keyboard on Qt as a dialog manager has it: Tab and Shift+Tab in a dialog walk the model's
// cycle with a radio group as one stop, the arrow keys on a radio button check the next one of
// its group, and every control that takes the focus shows it. The main window keeps its own
// Tab cycle (app/main_window_gui_test.cpp); Shift+Tab does nothing there without an accelerator.
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <utility>
#include <vector>

#include "gui/gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

constexpr int nameEdit = 10, radioA = 20, radioB = 21, radioC = 22, checkBox = 30, radioD = 40, radioE = 41,
              list = 50, combo = 51, pane = 52, cmdTab = 601;
namespace st = style;
// Radios A, B, C form one group and D, E another.
constexpr ControlTemplate controls[] = {
    {ControlKind::Edit, nameEdit, "", 5, 5, 60, 12, st::autoHScroll},
    {ControlKind::RadioButton, radioA, "A", 5, 22, 30, 10, st::group},
    {ControlKind::RadioButton, radioB, "B", 5, 34, 30, 10},
    {ControlKind::RadioButton, radioC, "C", 5, 46, 30, 10},
    {ControlKind::CheckBox, checkBox, "Check", 5, 60, 40, 10, st::group},
    {ControlKind::RadioButton, radioD, "D", 50, 22, 30, 10, st::group},
    {ControlKind::RadioButton, radioE, "E", 50, 34, 30, 10},
    {ControlKind::ListBox, list, "", 90, 5, 50, 40, st::group | st::vScroll},
    {ControlKind::DropDownList, combo, "", 90, 50, 50, 40},
    {ControlKind::Edit, pane, "", 150, 5, 50, 40, st::multiline | st::readOnly | st::vScroll},
    {ControlKind::DefaultButton, idOk, "OK", 90, 70, 40, 14},
    {ControlKind::Button, idCancel, "Cancel", 140, 70, 40, 14},
};
static_assert(idsUnique(controls));
constexpr DialogTemplate dialog{"KeyboardGuiTest", "Keys", 20,      20,      210, 90,
                                "MS Sans Serif",   8,      nullptr, controls};
constexpr Accelerator keys[] = {{Key::Tab, cmdTab}};
constexpr AcceleratorTable accelerators{"KeyboardGuiTestAcc", keys};
constexpr DialogTemplate mainTemplate{
    "KeyboardGuiTestMain", "Main", 0, 0, 210, 90, "Arial", 10, nullptr, controls};
const Registered registered[] = {Registered{dialog}, Registered{mainTemplate}, Registered{accelerators}};

using Commands = std::vector<std::pair<int, Notify>>;
Commands commands;
bool record(Window&, const Event& e) {
    if (e.type == EventType::Command) commands.emplace_back(e.id, e.code);
    return true;
}

class KeyboardGuiTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        commands.clear();
    }

    static Window& openDialog() {
        Window* w = createModeless(nullptr, "KeyboardGuiTest", record);
        EXPECT_NE(w, nullptr);
        for (const char* s : {"a", "b", "c"}) addItem(*w, list, s);
        for (const char* s : {"x", "y"}) addItem(*w, combo, s);
        // Only the active window's focus widget has the focus, and shows it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtBackend::windowWidget(*w)));
        return *w;
    }

    // Presses the key on the widget with Qt's focus; the model's focus afterwards.
    static int press(Window& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focused = QtBackend::windowWidget(w)->focusWidget();
        EXPECT_NE(focused, nullptr);
        if (focused) QTest::keyClick(focused, key, mods);
        return focusId(w);
    }
};

TEST_F(KeyboardGuiTest, TabAndShiftTabWalkTheCycleWithARadioGroupAsOneStop) {
    Window& w = openDialog();
    setChecked(w, radioE, true);
    setFocus(w, nameEdit);
    // No radio of the first group is checked: its first is the stop; of the second the checked one.
    const int forward[] = {radioA, checkBox, radioE, list, combo, pane, idOk, idCancel, nameEdit};
    for (const int id : forward) {
        EXPECT_EQ(press(w, Qt::Key_Tab), id);
        EXPECT_EQ(QtBackend::windowWidget(w)->focusWidget(), QtBackend::controlWidget(w, id)) << id;
    }
    for (auto it = std::rbegin(forward) + 1; it != std::rend(forward); ++it)
        EXPECT_EQ(press(w, Qt::Key_Backtab, Qt::ShiftModifier), *it);
    EXPECT_EQ(press(w, Qt::Key_Tab, Qt::ShiftModifier), nameEdit);  // Shift+Tab as some keyboards send it
    EXPECT_TRUE(commands.empty());
}

TEST_F(KeyboardGuiTest, ArrowKeysOnARadioButtonCheckTheNextOfItsGroupAsAClick) {
    Window& w = openDialog();
    setChecked(w, radioA, true);
    setFocus(w, radioA);
    // key -> the radio then checked and focused (all of A, B, C in turn), with its click sent
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_Right, radioB}, {Qt::Key_Down, radioC}, {Qt::Key_Down, radioA},
        {Qt::Key_Up, radioC},    {Qt::Key_Left, radioB},
    };
    for (const auto& [key, id] : steps) {
        EXPECT_EQ(press(w, key), id);
        for (const int radio : {radioA, radioB, radioC}) {
            EXPECT_EQ(isChecked(w, radio), radio == id) << radio;
            EXPECT_EQ(widget<QRadioButton>(w, radio)->isChecked(), radio == id) << radio;
        }
        EXPECT_EQ(QtBackend::windowWidget(w)->focusWidget(), QtBackend::controlWidget(w, id));
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), std::pair(id, Notify::Clicked));
    }
    EXPECT_EQ(commands.size(), std::size(steps));
    EXPECT_FALSE(isChecked(w, radioD) || isChecked(w, radioE));  // the other group is left alone

    // In a list the arrow keys still move its selection.
    setFocus(w, list);
    setSelection(w, list, 0);
    commands.clear();
    press(w, Qt::Key_Down);
    EXPECT_EQ(selection(w, list), 1);
    EXPECT_EQ(commands, (Commands{{list, Notify::SelChange}}));
}

TEST_F(KeyboardGuiTest, EveryControlThatTakesTheFocusShowsIt) {
    Window& w = openDialog();
    const int focusable[] = {nameEdit, radioA, checkBox, list, combo, pane, idOk, idCancel};
    for (const int id : focusable) {
        SCOPED_TRACE(id);
        QWidget* control = QtBackend::controlWidget(w, id);
        setFocus(w, id == idCancel ? idOk : idCancel);
        EXPECT_EQ(highlightPixels(control), 0);
        setFocus(w, id);
        ASSERT_TRUE(control->hasFocus());
        // At least a line of the highlight colour along two sides of the control or its text.
        EXPECT_GT(highlightPixels(control), 2 * std::min(control->height(), 14));
    }
}

TEST_F(KeyboardGuiTest, TheMainWindowKeepsTabForItsAcceleratorsAndTakesArrowsOnRadios) {
    Window* main = createMainWindow("KeyboardGuiTestMain", record);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(loadAccelerators(*main, "KeyboardGuiTestAcc"));
    setFocus(*main, radioD);
    EXPECT_EQ(press(*main, Qt::Key_Tab), radioD);
    EXPECT_EQ(press(*main, Qt::Key_Backtab, Qt::ShiftModifier), radioD);  // no accelerator: nothing
    EXPECT_EQ(commands, (Commands{{cmdTab, Notify::None}}));
    EXPECT_EQ(press(*main, Qt::Key_Down), radioE);
    EXPECT_TRUE(isChecked(*main, radioE));
    EXPECT_EQ(commands.back(), std::pair(radioE, Notify::Clicked));
}

}  // namespace
}  // namespace ui::test
