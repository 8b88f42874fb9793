// The shared window model on the scripted backend: the user's actions, the radio group rule,
// list items, menus, modal and modeless dialogs, message boxes, file dialogs, pumping, painting.
#include "platform/ui/headless/headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/temp_dir.h"

namespace ui {
namespace {

using ControlKind::Button;
using ControlKind::CheckBox;
using ControlKind::DefaultButton;
using ControlKind::DropDownList;
using ControlKind::Edit;
using ControlKind::Label;
using ControlKind::ListBox;
using ControlKind::RadioButton;

// Radios 10, 11, 12 form one group (12 hidden); 20, 21 the next; then the other kinds.
constexpr ControlTemplate controls[] = {
    {RadioButton, 10, "A", 0, 0, 10, 10, style::group},
    {RadioButton, 11, "B", 0, 10, 10, 10},
    {RadioButton, 12, "C", 0, 20, 10, 10},
    {RadioButton, 20, "D", 0, 30, 10, 10, style::group},
    {RadioButton, 21, "E", 0, 40, 10, 10},
    {CheckBox, 30, "F", 0, 50, 10, 10, style::group},
    {Edit, 40, "", 0, 60, 40, 12},
    {Edit, 41, "", 0, 80, 40, 12, style::readOnly},
    {ListBox, 50, "", 50, 0, 40, 40, style::notify},
    {DropDownList, 51, "", 50, 50, 40, 40},
    {Label, 60, "label", 50, 100, 40, 8, style::hidden},
    {Button, 70, "Push", 100, 0, 40, 14, style::disabled},
    {DefaultButton, 1, "OK", 100, 20, 40, 14},
    {Button, 2, "Cancel", 100, 40, 40, 14},
};
// Every call below picks its control by id, so two controls sharing one would make a check
// ambiguous; this stops the build instead.
static_assert(idsUnique(controls));

constexpr MenuItem subItems[] = {{"&Inner", 301, {}}};
// The entry with no text still takes a position: "&One" is 0, it is 1 and "&Sub" is 2, the number
// the menu test passes to enableMenuPopup.
constexpr MenuItem firstItems[] = {{"&One", 201, {}}, {nullptr, 0, {}}, {"&Sub", 0, subItems}};
constexpr MenuItem bar[] = {{"&First", 0, firstItems}};
// The main template spells this name "ModelTestMenu"; its menu commands work just the same, so
// menu names are matched without regard to case.
constexpr MenuTemplate menu{"MODELTESTMENU", bar};
// Two different cases: 119 belongs to no menu item, while 301 is "&Inner" in the submenu, so the
// Enter accelerator depends on whether that item can be reached.
constexpr Accelerator keys[] = {{Key::Tab, 119}, {Key::Enter, 301}};
constexpr AcceleratorTable accelerators{"MODELTESTACC", keys};
constexpr DialogTemplate dialog{"ModelTest", "Model", 0, 0, 150, 120, "MS Sans Serif", 8, nullptr, controls};
// Uses the same control array as the dialog above, so an id such as 40 exists in both windows and
// the tests can tell whether their state is kept apart.
constexpr DialogTemplate mainTemplate{"ModelTestMain", "Main",  0, 0, 150, 120, "Arial", 10,
                                      "ModelTestMenu", controls};
// Built once at start-up and not repeated per test, so the templates have to stay findable after
// each headless().reset().
const Registered registered[] = {Registered{dialog}, Registered{mainTemplate}, Registered{menu},
                                 Registered{accelerators}};

// What the procedures saw, in order.
std::vector<Event> seen;
// Main window and modal dialogs share this procedure, so their events land in one list in order of
// arrival. A test that counts or indexes events clears the list first.
bool record(Window&, const Event& e) {
    seen.push_back(e);
    return true;
}

// Resets the backend on both sides of a test, so scripts, queued answers and recorded messages
// cannot leak from one test to the next.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless().reset();
        seen.clear();
        // Comes after seen.clear(), so the first event in the list is this window's Create. The
        // lower-case name also exercises the look-up without regard to case.
        main = createMainWindow("modeltestmain", record);
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // main without checking it.
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override { headless().reset(); }
    // Keeps the order of arrival and drops the other event types, so a test can compare just the
    // commands sent.
    std::vector<int> commandIds() const {
        std::vector<int> ids;
        for (const Event& e : seen)
            if (e.type == EventType::Command) ids.push_back(e.id);
        return ids;
    }
    // Set anew for each test by SetUp; the fixture never deletes it and leaves the window to the
    // backend's reset.
    Window* main = nullptr;
};

TEST_F(ModelTest, TemplateStylesAndLookUp) {
    EXPECT_EQ(findTemplate("MODELTEST"), &dialog);
    EXPECT_EQ(findTemplate("nothing"), nullptr);
    EXPECT_EQ(caption(*main), "Main");
    EXPECT_FALSE(isVisible(*main, 60));
    EXPECT_FALSE(isEnabled(*main, 70));
    EXPECT_EQ(getText(*main, 60), "label");
    EXPECT_EQ(seen.front().type, EventType::Create);
    // An unknown template is reported by the return value -1, before any script is needed; a known
    // template without a script throws instead.
    EXPECT_EQ(runModal(main, "NoSuchTemplate", record), -1);
}

// Radio group rule: clicks by the user against checks by the program.
TEST_F(ModelTest, RadioGroups) {
    // actions, then the checked state of 10, 11, 12, 20, 21
    const struct {
        std::vector<int> clicks;
        // Applied before the clicks, whatever the order of the fields suggests.
        std::vector<int> programChecks;
        std::array<bool, 5> checked;
    } table[] = {
        {{10}, {}, {true, false, false, false, false}},
        {{10, 11}, {}, {false, true, false, false, false}},
        {{10, 20}, {}, {true, false, false, true, false}},   // another group is left alone
        {{}, {10, 11}, {true, true, false, false, false}},   // the program sets each alone
        {{10, 12}, {}, {true, false, false, false, false}},  // a hidden radio cannot be clicked
        {{11, 11}, {}, {false, true, false, false, false}},  // clicking a checked radio keeps it
    };
    // The rows share one window, so each starts by unchecking all five radios. Radio 12 is visible
    // in the template and is hidden here; in the row {10, 12} the second click is therefore
    // refused and 10 stays checked.
    for (const auto& row : table) {
        for (int id : {10, 11, 12, 20, 21}) setChecked(*main, id, false);
        setVisible(*main, 12, false);
        for (int id : row.programChecks) setChecked(*main, id, true);
        for (int id : row.clicks) user::click(*main, id);
        const int ids[] = {10, 11, 12, 20, 21};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(isChecked(*main, ids[i]), row.checked[i]) << "radio " << ids[i];
    }
    // The last row leaves 11 checked. Clearing it from the program checks no other radio in its
    // place, which a click could not achieve.
    setChecked(*main, 10, false);
    setChecked(*main, 11, false);
    EXPECT_FALSE(isChecked(*main, 10) || isChecked(*main, 11));  // "both off" is reachable
}

TEST_F(ModelTest, UserActionsNotifyAndRespectTheControls) {
    // Drops the Create event, so that the indexes 0 to 3 below count from the first user action.
    seen.clear();
    EXPECT_TRUE(user::click(*main, 30));
    EXPECT_TRUE(isChecked(*main, 30));
    EXPECT_FALSE(user::click(*main, 70));  // disabled
    EXPECT_FALSE(user::click(*main, 99));  // missing
    setTextLimit(*main, 40, 5);
    EXPECT_TRUE(user::setText(*main, 40, "abcdefgh"));
    EXPECT_EQ(getText(*main, 40), "abcde");
    setText(*main, 40, "longer than five");  // the program is not held to the limit
    EXPECT_EQ(getText(*main, 40), "longer than five");
    EXPECT_FALSE(user::setText(*main, 41, "x"));  // read-only
    addItem(*main, 50, "a");
    addItem(*main, 50, "b");
    // A double click on row 1 first selects it, so it gives two events: SelChange, then DblClick.
    EXPECT_TRUE(user::doubleClick(*main, 50, 1));
    // Two items make rows 0 and 1 valid; row 2 is refused and sends nothing.
    EXPECT_FALSE(user::select(*main, 50, 2));
    EXPECT_EQ(focusId(*main), 50);
    // Four events from the three accepted actions: one click, one edit and two for the double
    // click. The refused actions and the program's own setText and addItem calls add none. The
    // assertion also guards the indexing below.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ((std::pair{seen[0].id, seen[0].code}), (std::pair{30, Notify::Clicked}));
    EXPECT_EQ((std::pair{seen[1].id, seen[1].code}), (std::pair{40, Notify::EditChange}));
    EXPECT_EQ((std::pair{seen[2].id, seen[2].code}), (std::pair{50, Notify::SelChange}));
    EXPECT_EQ((std::pair{seen[3].id, seen[3].code}), (std::pair{50, Notify::DblClick}));
}

TEST_F(ModelTest, ItemsKeepTheSelectionOnItsItem) {
    for (const char* t : {"a", "b", "c"}) addItem(*main, 51, t);
    setSelection(*main, 51, 1);
    // The list becomes z, a, b, c, so "b" moves from row 1 to row 2.
    insertItem(*main, 51, 0, "z");  // before the selection: it moves along
    EXPECT_EQ(selection(*main, 51), 2);
    EXPECT_EQ(itemText(*main, 51, 2), "b");
    deleteItem(*main, 51, 3);  // after it: nothing changes
    EXPECT_EQ(selection(*main, 51), 2);
    // Leaves z and a. The selection does not pass to a neighbour, so callers must be ready for -1
    // after a deletion.
    deleteItem(*main, 51, 2);  // the selected item itself: no selection
    EXPECT_EQ(selection(*main, 51), -1);
    deleteItem(*main, 51, 7);  // out of range: nothing happens
    EXPECT_EQ(itemCount(*main, 51), 2);
    // An index of -1 appends: with z and a in the list, "end" becomes row 2.
    insertItem(*main, 51, -1, "end");
    EXPECT_EQ(itemText(*main, 51, 2), "end");
    setSelection(*main, 51, 5);
    EXPECT_EQ(selection(*main, 51), -1);
    EXPECT_EQ(itemText(*main, 51, 9), "");
    // All at once: the list is the items given, nothing selected.
    setSelection(*main, 51, 1);
    // Row 1 is selected just before and would still be a valid row in the new list, so the -1
    // below shows that replacing the items clears the selection.
    setItems(*main, 51, {"x", "y"});
    EXPECT_EQ(itemCount(*main, 51), 2);
    EXPECT_EQ(itemText(*main, 51, 1), "y");
    EXPECT_EQ(selection(*main, 51), -1);
}

TEST_F(ModelTest, MenusAndAccelerators) {
    ASSERT_TRUE(loadAccelerators(*main, "modeltestacc"));
    seen.clear();
    EXPECT_TRUE(user::menuCommand(*main, 301));
    // Addresses the popup by position, bar entry 0 and item 2, because a popup has no command id
    // of its own.
    enableMenuPopup(*main, 0, 2, false);
    EXPECT_FALSE(isMenuPopupEnabled(*main, 0, 2));
    EXPECT_TRUE(isMenuItemEnabled(*main, 301));   // the item itself stays enabled
    EXPECT_FALSE(user::menuCommand(*main, 301));  // but cannot be reached
    EXPECT_FALSE(user::key(*main, Key::Enter));   // nor through its accelerator
    EXPECT_TRUE(user::key(*main, Key::Tab));      // not a menu item: always sent
    enableMenuItem(*main, 201, false);
    EXPECT_FALSE(user::menuCommand(*main, 201));
    EXPECT_FALSE(user::key(*main, Key::Delete));  // no accelerator for it
    // 301 comes from the menu command sent before the popup was disabled, 119 from Tab. Each
    // refused attempt in between must leave no command behind.
    EXPECT_EQ(commandIds(), (std::vector<int>{301, 119}));
    EXPECT_EQ(menuBarIndex(*main, "&First"), 0);
}

TEST_F(ModelTest, ModalDialogsEndWithTheirResult) {
    // keys and buttons -> the command the procedure sees
    const struct {
        std::function<void(Window&)> act;
        int command;
    } table[] = {
        {[](Window& d) { user::key(d, Key::Enter); }, 1},
        {[](Window& d) { user::key(d, Key::Escape); }, 2},
        {[](Window& d) { user::close(d); }, 2},
        {[](Window& d) { user::click(d, 2); }, 2},
    };
    for (const auto& row : table) {
        seen.clear();
        // The script runs inside runModal and stands in for the user. It serves one dialog, so
        // each row registers its own before opening.
        headless().onDialog("modeltest", [&](Window& d) {
            row.act(d);
            // The last event at this point is the command just sent, so its id becomes part of the
            // result: Enter gives 40 + 1 = 41, the other rows 42. One return value thus checks
            // both the command and the way endDialog passes its result.
            endDialog(d, 40 + seen.back().id);
        });
        EXPECT_EQ(runModal(main, "ModelTest", record, 77), 40 + row.command);
        EXPECT_EQ(seen.front().type, EventType::Init);
        // The last argument of runModal reaches the procedure as the parameter of Init.
        EXPECT_EQ(seen.front().param, 77);
        EXPECT_EQ(seen.back().type, EventType::Destroy);
    }
    // A script that returns without ending the dialog would leave a real modal loop waiting
    // forever; the backend throws instead.
    headless().onDialog("ModelTest", [](Window&) {});
    EXPECT_THROW(runModal(main, "ModelTest", record), ScriptError);  // left open
    EXPECT_THROW(runModal(main, "ModelTest", record), ScriptError);  // nothing scripted
}

// Destroys the window from inside its own procedure, while the click that caused the command is
// still being delivered.
bool destroysItselfOnCancel(Window& w, const Event& e) {
    if (e.type == EventType::Command && e.id == 2) destroyWindow(w);
    return true;
}

TEST_F(ModelTest, ModelessDialogCanDestroyItselfAndPumpsAct) {
    Window* shown = nullptr;
    headless().onDialog("ModelTest", [&](Window& d) { shown = &d; });
    Window* w = createModeless(main, "ModelTest", destroysItselfOnCancel);
    // The script has already run when createModeless returns, without any pumping, and it was
    // given the same window.
    ASSERT_EQ(w, shown);
    // Due at the second pump: the first one only counts, so the window must survive it and be gone
    // after the next.
    headless().onPump(2, [w] { user::click(*w, 2); });
    pumpMessages();
    EXPECT_TRUE(isWindowAlive(w));
    pumpMessages();
    EXPECT_FALSE(isWindowAlive(w));
    EXPECT_EQ(headless().pumps, 2);
    // Posting only queues the event. The list is cleared after the post, so an event delivered at
    // once would be lost and the count of one below would fail.
    postEvent(*main, Event{EventType::User, 0, Notify::None, 5, 1174});
    seen.clear();
    pumpMessages();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, 1174);
}

TEST_F(ModelTest, MessageBoxesAreAnsweredAndRecorded) {
    EXPECT_EQ(messageBox(main, "done", "Info", Icon::Information, Buttons::Ok), idOk);
    headless().answer(idNo);
    // An OK box does not take the queued answer meant for the question after it.
    EXPECT_EQ(messageBox(main, "again", "Info", Icon::Information, Buttons::Ok), idOk);
    EXPECT_EQ(messageBox(main, "Save?", "Q", Icon::Question, Buttons::YesNoCancel), idNo);
    EXPECT_THROW(messageBox(main, "Sure?", "Q", Icon::Question, Buttons::OkCancel), ScriptError);
    headless().answer(idYes);
    // Yes is not a button of an OK/Cancel box, so the queued answer is rejected rather than
    // returned.
    EXPECT_THROW(messageBox(main, "Go?", "Q", Icon::Question, Buttons::OkCancel), ScriptError);
    // Three boxes were answered; the two that threw left no record.
    ASSERT_EQ(headless().messages.size(), 3u);
    EXPECT_EQ(headless().messages[2].text, "Save?");
    EXPECT_EQ(headless().messages[2].icon, Icon::Question);
    EXPECT_EQ(headless().messages[2].answer, idNo);
}

TEST_F(ModelTest, FileDialogsAskAndShowTheHookText) {
    testing_support::TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // first dialog looks for it.
    std::ofstream("old.frm") << "x";
    FileDialogRequest save{true};
    save.defaultExtension = "frm";
    save.askOverwrite = true;
    FileDialogRequest open{false};
    open.askCreate = true;
    open.defaultExtension = "frm";
    open.selectionHook = [](const std::string& path) { return "about " + path; };

    // request, typed name, answer to its question (0: none asked) -> chosen path
    const struct {
        const FileDialogRequest* request;
        // No value means that the user cancels the dialog.
        std::optional<std::string> typed;
        int answer;
        std::optional<std::string> chosen;
    } table[] = {
        {&save, "new", 0, "new.frm"},           {&save, "old", idYes, "old.frm"},
        {&save, "old", idNo, std::nullopt},     {&open, "old.frm", 0, "old.frm"},
        {&open, "fresh", idYes, "fresh.frm"},   {&open, "fresh", idNo, std::nullopt},
        {&open, std::nullopt, 0, std::nullopt},
    };
    for (const auto& row : table) {
        // Clears the messages but not fileDialogs, which gains an entry per row; that is why the
        // checks after the loop can use row numbers 3, 4 and 5.
        headless().messages.clear();
        headless().chooseFile(row.typed);
        if (row.answer) headless().answer(row.answer);
        // Accepting "fresh" only returns the name. The dialog creates no file, so the next row is
        // asked the same question again.
        EXPECT_EQ(fileDialog(main, *row.request), row.chosen) << row.typed.value_or("cancel");
        ASSERT_EQ(headless().messages.size(), row.answer ? 1u : 0u);
        if (!row.answer) continue;
        const MessageRecord& q = headless().messages[0];
        EXPECT_EQ(q.text, row.request->save ? "old.frm already exists.\nDo you want to replace it?"
                                            : "fresh.frm\nThis file does not exist.\nCreate the file?");
        EXPECT_EQ(q.caption, row.request->save ? "Save As" : "Open");
        EXPECT_EQ(q.buttons, Buttons::YesNo);
    }
    EXPECT_EQ(headless().fileDialogs[3].description, "about old.frm");
    EXPECT_EQ(headless().fileDialogs[4].description, "about fresh.frm");
    EXPECT_EQ(headless().fileDialogs[5].description, "");  // refused: the hook is not asked
}

const PaintOp paintOps[] = {{PaintOp::Fill, Rect{0, 0, 10, 10}, 0, 0, Color{255, 255, 255}, ""},
                            {PaintOp::Text, {}, 2, 2, Color{0, 0, 255}, "00 "}};
// A vector copy of the array, because lastPainting is compared as a vector.
const std::vector<PaintOp> painted(std::begin(paintOps), std::end(paintOps));

TEST_F(ModelTest, PaintIsRecordedPerControlAndFormatRectFollowsThePlace) {
    paint(*main, 40, paintOps);
    EXPECT_EQ(headless().lastPainting(*main, 40), painted);
    EXPECT_TRUE(headless().lastPainting(*main, 41).empty());
    EXPECT_EQ(getText(*main, 40), "");  // the drawing does not change the text
    const PaintOp other[] = {{PaintOp::Text, {}, 0, 0, Color{}, "x"}};
    paint(*main, 41, other);
    EXPECT_EQ(headless().lastPainting(*main, 41), std::vector<PaintOp>(std::begin(other), std::end(other)));
    EXPECT_EQ(headless().lastPainting(*main, 40), painted);
    paint(*main, 99, paintOps);  // no such control: nothing is drawn
    EXPECT_TRUE(headless().lastPainting(*main, 99).empty());
    // 40 x 12 dialog units at 6 x 13 base units: 60 x 20 pixels, less a border pixel each side.
    EXPECT_EQ(formatRect(*main, 40), (Rect{1, 1, 59, 19}));
}

TEST_F(ModelTest, TextExtentHasTheFixedMetricsOfTheBaseUnits) {
    // control, text -> width and line height in pixels
    const struct {
        int id;
        const char* text;
        TextExtent extent;
    } table[] = {
        {40, "", {0, 13}},           {40, "0", {6, 13}},
        {40, "00 11 22 ", {54, 13}}, {60, "label", {30, 13}},  // a hidden label measures the same
        {99, "00", {0, 0}},                                    // no such control
    };
    // Each character is 6 pixels wide, spaces included: nine in "00 11 22 " make 54, five in
    // "label" make 30. An empty text still has the line height of 13, while a missing control
    // gives zero for both.
    for (const auto& row : table) EXPECT_EQ(textExtent(*main, row.id, row.text), row.extent) << row.text;
}

TEST_F(ModelTest, PaintingLastsUntilTheControlsTextChanges) {
    // what happens after control 40 is painted, whether its painting is still there
    const struct {
        const char* what;
        std::function<void(Window&)> act;
        bool kept;
    } table[] = {
        {"the program sets its text", [](Window& w) { setText(w, 40, "00"); }, false},
        {"the program sets the same text", [](Window& w) { setText(w, 40, ""); }, false},
        {"the program appends to it", [](Window& w) { appendText(w, 40, "01 "); }, false},
        {"the user types", [](Window& w) { user::setText(w, 40, "F"); }, false},
        {"another control's text changes", [](Window& w) { setText(w, 41, "x"); }, true},
        {"it is disabled", [](Window& w) { setEnabled(w, 40, false); }, true},
        {"it is made read-only", [](Window& w) { setReadOnly(w, 40, true); }, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // Undoes what an earlier row may have done to control 40, so that the result does not
        // depend on the order of the rows.
        setEnabled(*main, 40, true);
        setReadOnly(*main, 40, false);
        paint(*main, 40, paintOps);
        row.act(*main);
        EXPECT_EQ(headless().lastPainting(*main, 40), row.kept ? painted : std::vector<PaintOp>{});
    }
}

TEST_F(ModelTest, PaintingGoesWithItsWindow) {
    // Both flags start at the value that fails the test, so a script that never ran would be
    // noticed.
    bool keptWhileOpen = false;
    bool keptAfterDestroy = true;
    headless().onDialog("ModelTest", [&](Window& d) {
        paint(d, 40, paintOps);
        keptWhileOpen = headless().lastPainting(d, 40) == painted;
        destroyWindow(d);  // the model frees it only once runModal returns
        keptAfterDestroy = !headless().lastPainting(d, 40).empty();
    });
    // The script never calls endDialog, yet nothing is thrown: a destroyed dialog does not count
    // as left open.
    runModal(main, "ModelTest", record);
    EXPECT_TRUE(keptWhileOpen);
    EXPECT_FALSE(keptAfterDestroy);
    EXPECT_TRUE(headless().lastPainting(*main, 40).empty());  // a dialog's painting is not its owner's
}

TEST_F(ModelTest, ClockCanBeReplaced) {
    // Above 2147483647, the largest signed 32-bit value, so a time that passed through a signed
    // int would not compare equal.
    setClock([] { return 4000000000u; });
    EXPECT_EQ(currentTimeMs(), 4000000000u);
    // An empty function brings back the default clock, so the fixed time does not outlast this
    // test.
    setClock({});
    EXPECT_NE(currentTimeMs(), 4000000000u);
}

}  // namespace
}  // namespace ui
