// The Qt backend against the shared window model: templates render at their converted places,
// user input reaches the procedures, model changes reach the widgets, dialogs and message boxes
// return what the user chose.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <fstream>
#include <functional>

#include "gui_support.h"
#include "platform/ui/qt/qt_dialogs.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

// Control ids of the test dialog.
constexpr int nameLabel = 10;
constexpr int nameEdit = 11;
constexpr int checkBox = 12;
constexpr int radioOne = 13;
constexpr int radioTwo = 14;
constexpr int radioOther = 15;
constexpr int list = 16;
constexpr int combo = 17;
constexpr int group = 18;
constexpr int hiddenLabel = 19;
constexpr int disabledButton = 20;
constexpr int pane = 21;

namespace st = style;
// The order and the places matter to the tests. The group box comes before the radio buttons that
// lie inside it, so that they are stacked above it. A group style starts a new group: radioTwo
// joins radioOne, while radioOther stands alone. radioOther ends at unit 100 and the next control
// on its line starts at 140, which leaves it room to grow.
constexpr ControlTemplate dialogControls[] = {
    {ControlKind::GroupBox, group, "&Group", 140, 2, 55, 40},
    {ControlKind::Label, nameLabel, "&Name:", 5, 5, 40, 8},
    {ControlKind::Edit, nameEdit, "", 50, 4, 80, 12, st::autoHScroll},
    {ControlKind::CheckBox, checkBox, "Check", 5, 20, 50, 10},
    {ControlKind::RadioButton, radioOne, "One", 145, 12, 40, 10, st::group},
    {ControlKind::RadioButton, radioTwo, "Two", 145, 26, 40, 10},
    {ControlKind::RadioButton, radioOther, "Other", 60, 20, 40, 10, st::group},
    {ControlKind::ListBox, list, "", 5, 36, 60, 40, st::notify | st::vScroll},
    {ControlKind::DropDownList, combo, "", 70, 36, 60, 50, st::group},
    {ControlKind::Label, hiddenLabel, "Hidden", 140, 50, 40, 8, st::hidden},
    {ControlKind::Button, disabledButton, "Disabled", 140, 62, 50, 14, st::disabled},
    {ControlKind::Edit, pane, "", 70, 54, 60, 40, st::multiline | st::readOnly | st::vScroll},
    {ControlKind::DefaultButton, idOk, "OK", 100, 100, 40, 14, st::group},
    {ControlKind::Button, idCancel, "Cancel", 150, 100, 40, 14},
};
// The tests find controls by id, so two controls sharing one would make a lookup ambiguous. A
// duplicate stops the build here.
static_assert(idsUnique(dialogControls));
// The tests ask for this template as QtTestDialog, so they also rely on names being found whatever
// their case. The same holds for the menu, the accelerator table and the main window below.
constexpr DialogTemplate testDialog{"QTTESTDIALOG", "Test Dialog", 20, 10, 200, 120, "MS Sans Serif", 8,
                                    nullptr,        dialogControls};

// A main window with a menu and accelerators.
constexpr int cmdOpen = 501, cmdItem = 502, cmdAbout = 503;
constexpr int cmdTab = 601, cmdEnter = 602, cmdDelete = 603, cmdExit = 604;
// The main window has no button, and its list and edit control are the places where the key tests
// send Tab, Enter and Delete.
constexpr ControlTemplate mainControls[] = {
    {ControlKind::Frame, 700, "", 1, 1, 158, 78},
    {ControlKind::DropDownList, 701, "", 10, 10, 60, 50},
    {ControlKind::ListBox, 702, "", 10, 30, 60, 40, st::notify},
    {ControlKind::Edit, 703, "", 80, 10, 60, 12},
};
constexpr MenuItem subItems[] = {{"&Item", cmdItem, {}}};
// An entry without text is a separator, and an entry with sub-items is a popup with no command id
// of its own. A popup is therefore enabled by its position, with the separator counted: &Sub is at
// position 2.
constexpr MenuItem fileItems[] = {{"&Open...", cmdOpen, {}}, {nullptr, 0, {}}, {"&Sub", 0, subItems}};
constexpr MenuItem helpItems[] = {{"&About", cmdAbout, {}}};
constexpr MenuItem bar[] = {{"&File", 0, fileItems}, {"&Help", 0, helpItems}};
constexpr MenuTemplate testMenu{"QTTESTMENU", bar};
constexpr Accelerator accelerators[] = {
    {Key::Tab, cmdTab}, {Key::Enter, cmdEnter}, {Key::Delete, cmdDelete}, {Key::AltX, cmdExit}};
constexpr AcceleratorTable testAcc{"QTTESTACC", accelerators};
constexpr DialogTemplate testMain{"QTTESTMAIN", "Test Main",  0,           0, 160, 80, "Arial",
                                  10,           "QtTestMenu", mainControls};

// These objects stand at namespace scope, so the templates are registered before the first test
// runs and can then be created by name.
const Registered reg1{testDialog};
const Registered reg2{testMenu};
const Registered reg3{testAcc};
const Registered reg4{testMain};

// What the procedures saw, and the window they were last given.
std::vector<Event> seen;
// The pointer is kept after its window has ended, so that a test can ask isWindowAlive about it.
// It must not be dereferenced then.
Window* opened = nullptr;
std::function<void(Window&)> onInit;

// Init and Create are not recorded; they only set opened and run the hook, so seen holds just what
// comes after the window's creation. OK ends the dialog with 42, a number that is not a button id,
// which shows that runModal returns the procedure's value and not the id of the button.
bool recorder(Window& w, const Event& e) {
    if (e.type == EventType::Init || e.type == EventType::Create) {
        opened = &w;
        if (onInit) onInit(w);
        return true;
    }
    seen.push_back(e);
    if (e.type == EventType::Command && e.id == idOk) endDialog(w, 42);
    if (e.type == EventType::Command && e.id == idCancel) endDialog(w, idCancel);
    return true;
}

// Reduces the record to id and notification of the Command events, in the order they came. Focus,
// close or user events do not disturb a comparison, but they still count when a test looks at seen
// itself.
std::vector<std::pair<int, Notify>> commands() {
    std::vector<std::pair<int, Notify>> out;
    for (const Event& e : seen)
        if (e.type == EventType::Command) out.emplace_back(e.id, e.code);
    return out;
}

using Commands = std::vector<std::pair<int, Notify>>;

class QtBackendTest : public QtTest {
protected:
    // The three variables are global and outlive a test. A hook left set would run in the next
    // test with references to locals that no longer exist.
    void SetUp() override {
        QtTest::SetUp();
        seen.clear();
        opened = nullptr;
        onInit = nullptr;
    }

    // The dialog is modeless, so the call returns at once and the test can drive it. The check is
    // an EXPECT because the ASSERT macros can only be used in functions that return void.
    Window& openDialog() {
        Window* w = createModeless(nullptr, "QtTestDialog", recorder);
        EXPECT_NE(w, nullptr);
        return *w;
    }

    static void click(const Window& w, int id) {
        QWidget* target = QtBackend::controlWidget(w, id);
        ASSERT_NE(target, nullptr) << id;
        // The click goes 8 pixels from the left edge, not to the centre. A check box or radio
        // button reacts only on its mark and text, and the middle of a wide control with a short
        // text can lie beyond both.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(8, target->height() / 2));
    }
};

// --- Rendering ----------------------------------------------------------------------------------

TEST_F(QtBackendTest, TemplateControlsStandAtTheirConvertedPlacesInTheTemplateFont) {
    Window& w = openDialog();
    const QFont font("Liberation Sans", 8);
    const QFontMetrics fm(font);
    // The expected units are worked out here from the font itself: the width of all 52 letters
    // goes through baseUnitX, and the height is taken as it is. The places checked below then rest
    // on units confirmed independently of the window.
    const BaseUnits expected{
        baseUnitX(fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")), fm.height()};
    const BaseUnits b = QtBackend::baseUnits(w);
    EXPECT_EQ(b.x, expected.x);
    EXPECT_EQ(b.y, expected.y);

    QWidget* top = QtBackend::windowWidget(w);
    EXPECT_EQ(top->windowTitle(), "Test Dialog");
    EXPECT_EQ(top->size(), QSize(unitsToPixelsX(200, b), unitsToPixelsY(120, b)));
    QWidget* client = QtBackend::controlWidget(w, idOk)->parentWidget();
    for (const ControlTemplate& ct : dialogControls) {
        SCOPED_TRACE(ct.id);
        QWidget* c = QtBackend::controlWidget(w, ct.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->parentWidget(), client);  // group boxes are no parents
        EXPECT_EQ(QFontInfo(c->font()).family(), "Liberation Sans");
        const QRect r = c->geometry();
        EXPECT_EQ(r.x(), unitsToPixelsX(ct.x, b));
        EXPECT_EQ(r.y(), unitsToPixelsY(ct.y, b));
        // QRect::right() is the last column inside the rectangle, hence the 1 added. The far edge
        // is converted as one number, for the group box 140 + 55 = 195 units; converting place and
        // width apart could round twice and end a pixel off.
        EXPECT_EQ(r.right() + 1, unitsToPixelsX(ct.x + ct.w, b));
        if (ct.kind != ControlKind::DropDownList) {
            EXPECT_EQ(r.bottom() + 1, unitsToPixelsY(ct.y + ct.h, b));
        }
    }
    // The drop-down list is as high as its closed box; the list holds the rest of the height.
    EXPECT_LT(widget<QComboBox>(w, combo)->height(), unitsToPixelsY(50, b));

    // The group box lies beneath the radio buttons inside it.
    const QObjectList order = client->children();
    // Qt stacks siblings in the order of this list, later ones on top. A group box placed after
    // the buttons would lie over them and take their clicks.
    EXPECT_LT(order.indexOf(widget<QGroupBox>(w, group)), order.indexOf(widget<QRadioButton>(w, radioOne)));

    EXPECT_EQ(widget<QLabel>(w, nameLabel)->text(), "Name:");  // the mnemonic mark is not shown
    // The group box keeps its ampersand because QGroupBox draws it as a mnemonic itself. A QLabel
    // without a buddy would show the character, which is why it is removed from the label's text.
    EXPECT_EQ(widget<QGroupBox>(w, group)->title(), "&Group");
    EXPECT_EQ(widget<QCheckBox>(w, checkBox)->text(), "Check");
    // All radio buttons share one parent, and Qt's own exclusiveness would treat them as a single
    // group, so that checking radioOther would clear radioOne. It has to be off for the template's
    // groups to decide.
    EXPECT_FALSE(widget<QRadioButton>(w, radioOne)->autoExclusive());
    EXPECT_TRUE(widget<QPushButton>(w, idOk)->isDefault());
    EXPECT_FALSE(widget<QPushButton>(w, idCancel)->isDefault());
    EXPECT_TRUE(widget<QPlainTextEdit>(w, pane)->isReadOnly());
    EXPECT_FALSE(widget<QLineEdit>(w, nameEdit)->isReadOnly());
    EXPECT_TRUE(widget<QLabel>(w, hiddenLabel)->isHidden());
    EXPECT_FALSE(widget<QPushButton>(w, disabledButton)->isEnabled());
    EXPECT_TRUE(widget<QPushButton>(w, idCancel)->isEnabled());

    // A text too wide for its place runs on up to the next control on its line, and no further.
    QWidget* other = widget<QRadioButton>(w, radioOther);
    setText(w, radioOther, "Other choice with a much longer text");
    // The group box starts at unit 140. The last column of the widened button is two less than the
    // group box's first, which leaves one free column between them.
    EXPECT_EQ(other->geometry().right(), unitsToPixelsX(140, b) - 2);
    setText(w, radioOther, "Other");
    // A shorter text takes the place back to the template's right edge, 60 + 40 = 100 units, so
    // the widening depends on the current text and does not stay.
    EXPECT_EQ(other->geometry().right() + 1, unitsToPixelsX(100, b));

    // Nothing of the hidden label is drawn until the model shows it.
    const QRect hiddenPlace = widget<QLabel>(w, hiddenLabel)->geometry();
    // The level is read from the client area at the label's place, before and after the label is
    // shown, so that the same pixels are compared.
    EXPECT_GT(darkestLevel(client, hiddenPlace), 150);
    setVisible(w, hiddenLabel, true);
    EXPECT_LT(darkestLevel(client, hiddenPlace), 60);

    // Enabled text is black, disabled text grey.
    EXPECT_LT(darkestLevel(widget<QPushButton>(w, idCancel)), 60);
    EXPECT_GT(darkestLevel(widget<QPushButton>(w, disabledButton)), 100);
}

// --- User input reaches the procedure --------------------------------------------------------------

TEST_F(QtBackendTest, ClicksReachTheProcedureWithIdAndNotification) {
    Window& w = openDialog();
    click(w, checkBox);
    EXPECT_TRUE(isChecked(w, checkBox));
    EXPECT_TRUE(widget<QCheckBox>(w, checkBox)->isChecked());
    click(w, checkBox);
    EXPECT_FALSE(isChecked(w, checkBox));
    EXPECT_FALSE(widget<QCheckBox>(w, checkBox)->isChecked());
    click(w, disabledButton);  // a disabled button reports nothing
    click(w, idCancel);
    EXPECT_EQ(
        commands(),
        (Commands{{checkBox, Notify::Clicked}, {checkBox, Notify::Clicked}, {idCancel, Notify::Clicked}}));
    // A click moves the focus as well, and the model has to learn of it. The click on the disabled
    // button before it left no trace.
    EXPECT_EQ(focusId(w), idCancel);
}

TEST_F(QtBackendTest, RadioButtonsFollowTheGroupRuleOnClicksAndTouchOneOnProgramChecks) {
    Window& w = openDialog();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool one, two, other;  // expected state of the three radio buttons
    };
    // step, action, expected checks of radioOne, radioTwo (one group) and radioOther (its own)
    const Step steps[] = {
        {"program checks other", [&] { setChecked(w, radioOther, true); }, false, false, true},
        {"click one", [&] { click(w, radioOne); }, true, false, true},
        {"click two clears one", [&] { click(w, radioTwo); }, false, true, true},
        {"click two again keeps it", [&] { click(w, radioTwo); }, false, true, true},
        {"program checks one: both on", [&] { setChecked(w, radioOne, true); }, true, true, true},
        {"program clears both",
         [&] {
             setChecked(w, radioOne, false);
             setChecked(w, radioTwo, false);
         },
         false, false, true},
        {"click one of both off", [&] { click(w, radioOne); }, true, false, true},
    };
    // The steps run in order on one dialog, and each starts from the state the one before it left.
    // A step moved or removed changes what the later ones should find. Model and widget are both
    // compared, since either could be right alone.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(isChecked(w, radioOne), s.one);
        EXPECT_EQ(isChecked(w, radioTwo), s.two);
        EXPECT_EQ(isChecked(w, radioOther), s.other);
        EXPECT_EQ(widget<QRadioButton>(w, radioOne)->isChecked(), s.one);
        EXPECT_EQ(widget<QRadioButton>(w, radioTwo)->isChecked(), s.two);
        EXPECT_EQ(widget<QRadioButton>(w, radioOther)->isChecked(), s.other);
    }
    // Four clicks give four reports, including the second click on radioTwo, which changed no
    // state. The checks made by the program give none.
    EXPECT_EQ(commands(), (Commands{{radioOne, Notify::Clicked},
                                    {radioTwo, Notify::Clicked},
                                    {radioTwo, Notify::Clicked},
                                    {radioOne, Notify::Clicked}}));
}

TEST_F(QtBackendTest, TypingListsAndCombosReachTheModel) {
    Window& w = openDialog();
    // The limit of 5 is used up by F, 1, the accented letter, x and y, so z is refused. If the
    // accented letter counted as two bytes, as it does in UTF-8, y would be refused too.
    setTextLimit(w, nameEdit, 5);
    for (const char* s : {"a", "b", "c"}) addItem(w, list, s);
    for (const char* s : {"Send", "Receive"}) addItem(w, combo, s);
    seen.clear();

    QLineEdit* edit = widget<QLineEdit>(w, nameEdit);
    edit->setFocus();
    // A Latin-1 character is one byte in the model.
    QTest::keyClicks(edit, "F1");
    // The event is built by hand so that it carries the accented letter as its text, U+00E9. It
    // reaches the edit control like any typed key.
    QKeyEvent eAcute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
    QApplication::sendEvent(edit, &eAcute);
    QTest::keyClicks(edit, "xyz");
    // The escape ends before x because x is no hex digit. A letter from a to f in that place would
    // become part of the escape.
    EXPECT_EQ(getText(w, nameEdit), "F1\xe9xy");
    EXPECT_EQ(edit->text(), QString::fromLatin1("F1\xe9xy"));

    QListWidget* lw = widget<QListWidget>(w, list);
    // Focus given by window activation moves Qt's current row, but selects nothing.
    QFocusEvent activated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(lw, &activated);
    EXPECT_EQ(selection(w, list), -1);
    // visualItemRect gives coordinates of the viewport, so the clicks must be sent to the viewport
    // and not to the list widget around it.
    const QRect row1 = lw->visualItemRect(lw->item(1));
    QTest::mouseClick(lw->viewport(), Qt::LeftButton, Qt::NoModifier, row1.center());
    EXPECT_EQ(selection(w, list), 1);
    const QRect row2 = lw->visualItemRect(lw->item(2));
    QTest::mouseClick(lw->viewport(), Qt::LeftButton, Qt::NoModifier, row2.center());
    // A double click begins with a press of its own on the row that is already selected. It is
    // expected to report SelChange once more before DblClick, which makes three selection reports
    // for two rows.
    QTest::mouseDClick(lw->viewport(), Qt::LeftButton, Qt::NoModifier, row2.center());
    EXPECT_EQ(selection(w, list), 2);

    QComboBox* cb = widget<QComboBox>(w, combo);
    cb->setFocus();
    // Adding items selected none of them, so the first Down goes to item 0 and the second to item
    // 1.
    QTest::keyClick(cb, Qt::Key_Down);
    EXPECT_EQ(selection(w, combo), 0);
    QTest::keyClick(cb, Qt::Key_Down);
    EXPECT_EQ(selection(w, combo), 1);

    Commands expected(5, {nameEdit, Notify::EditChange});  // the sixth key is refused by the limit
    for (auto c : Commands{{list, Notify::SelChange},
                           {list, Notify::SelChange},
                           {list, Notify::SelChange},
                           {list, Notify::DblClick},
                           {combo, Notify::SelChange},
                           {combo, Notify::SelChange}})
        expected.push_back(c);
    EXPECT_EQ(commands(), expected);
}

// --- The model reaches the widgets, and no change comes back as input -----------------------------

TEST_F(QtBackendTest, ModelChangesShowWithoutEchoingAsUserInput) {
    Window& w = openDialog();
    // From here to the last line of the test only the program changes things, so the final check
    // that seen is empty covers every call in between, the focus change included.
    seen.clear();
    setText(w, nameLabel, "Station: ");
    setText(w, nameEdit, "Header:[STX]");
    setText(w, idCancel, "&Close");
    setCaption(w, "Frame [*] Editor");
    for (const char* s : {"00", "02"}) addItem(w, list, s);
    // The list goes from 00, 02 to 00, 01, 02; then 03 is added at index 3 and deleted again.
    // Three rows remain, and index 2 is 02.
    insertItem(w, list, 1, "01");
    addItem(w, list, "03");
    deleteItem(w, list, 3);
    setSelection(w, list, 2);
    addItem(w, combo, "NONE");
    addItem(w, combo, "CONST");
    setSelection(w, combo, 1);
    setEnabled(w, nameEdit, false);
    setVisible(w, hiddenLabel, true);
    setVisible(w, checkBox, false);
    setReadOnly(w, nameEdit, true);

    EXPECT_EQ(widget<QLabel>(w, nameLabel)->text(), "Station: ");
    EXPECT_EQ(widget<QLineEdit>(w, nameEdit)->text(), "Header:[STX]");
    EXPECT_EQ(widget<QPushButton>(w, idCancel)->text(), "&Close");
    // Qt treats [*] in a window title as the place of its modified mark and removes it from what
    // is shown. The title is therefore read from the native window's handle, where the three
    // characters must still be present.
    EXPECT_EQ(QtBackend::windowWidget(w)->windowHandle()->title(), "Frame [*] Editor");
    QListWidget* lw = widget<QListWidget>(w, list);
    ASSERT_EQ(lw->count(), 3);
    EXPECT_EQ(lw->item(0)->text(), "00");
    EXPECT_EQ(lw->item(1)->text(), "01");
    EXPECT_EQ(lw->item(2)->text(), "02");
    EXPECT_EQ(lw->currentRow(), 2);
    EXPECT_EQ(widget<QComboBox>(w, combo)->currentText(), "CONST");
    EXPECT_FALSE(widget<QLineEdit>(w, nameEdit)->isEnabled());
    EXPECT_TRUE(widget<QLineEdit>(w, nameEdit)->isReadOnly());
    EXPECT_FALSE(widget<QLabel>(w, hiddenLabel)->isHidden());
    EXPECT_TRUE(widget<QCheckBox>(w, checkBox)->isHidden());

    setSelection(w, list, -1);
    EXPECT_EQ(lw->currentRow(), -1);
    EXPECT_TRUE(lw->selectedItems().isEmpty());
    clearItems(w, combo);
    EXPECT_EQ(widget<QComboBox>(w, combo)->count(), 0);

    // A text longer than the user's limit, set by the program, stays whole on screen.
    setReadOnly(w, nameEdit, false);
    setEnabled(w, nameEdit, true);
    setTextLimit(w, nameEdit, 3);
    // A QLineEdit with a maximum length of 3 would cut this text to ABC when it is set. The limit
    // may bind only what the user types.
    setText(w, nameEdit, "ABCDEF");
    EXPECT_EQ(widget<QLineEdit>(w, nameEdit)->text(), "ABCDEF");

    setFocus(w, combo);
    // The window is asked for its own focus widget, which is known even when the window is not the
    // active one.
    EXPECT_EQ(QtBackend::windowWidget(w)->focusWidget(), widget<QComboBox>(w, combo));
    EXPECT_TRUE(seen.empty());
}

TEST_F(QtBackendTest, MultiLinePaneShowsAppendedTextOnTheNextPump) {
    Window& w = openDialog();
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        char byte[4];
        // Two digits, a blank and the closing null fill the 4 bytes exactly. The mask keeps it so
        // from 256 on, where the digits start again at 00.
        std::snprintf(byte, sizeof byte, "%02x ", i & 0xFF);
        appendText(w, pane, byte);
        expected += byte;
        if (i % 20 == 19) {
            // The program appends a carriage return and a line feed, while the pane's plain text
            // has a line feed alone, so the expected text gets only that.
            appendText(w, pane, "\r\n");
            expected += "\n";
        }
        // Pumping at every seventh byte and not at row ends makes the pending text differ from
        // batch to batch. The break after byte 19, for example, falls between the pumps at 14 and
        // 21.
        if (i % 7 == 0) pumpMessages();
    }
    pumpMessages();
    EXPECT_EQ(widget<QPlainTextEdit>(w, pane)->toPlainText().toStdString(), expected);
    setText(w, pane, "new page");
    pumpMessages();
    EXPECT_EQ(widget<QPlainTextEdit>(w, pane)->toPlainText(), "new page");
    EXPECT_TRUE(seen.empty());

    // Typed into an editable pane, the text is the model's once, and a limit cuts it there too.
    setReadOnly(w, pane, false);
    setTextLimit(w, pane, 12);
    QPlainTextEdit* pe = widget<QPlainTextEdit>(w, pane);
    // Keys are inserted at the text cursor, and the expected text has them after the words already
    // there.
    pe->moveCursor(QTextCursor::End);
    QTest::keyClicks(pe, " 1234");
    pumpMessages();
    // The text set before has 8 characters, so a limit of 12 leaves room for the blank and 1, 2,
    // 3. The 4 is cut from both the model and the widget.
    EXPECT_EQ(getText(w, pane), "new page 123");
    EXPECT_EQ(pe->toPlainText(), "new page 123");
    // Five keys give five reports although the last one left the text as it was. The single-line
    // edit differs here: a key refused by its limit is not reported.
    EXPECT_EQ(commands(), Commands(5, {pane, Notify::EditChange}));
}

TEST_F(QtBackendTest, PaintDrawsOverThePaneUntilItsTextChanges) {
    Window& w = openDialog();
    QPlainTextEdit* pe = widget<QPlainTextEdit>(w, pane);
    const Rect fr = formatRect(w, pane);
    const QRect viewport = pe->viewport()->geometry();
    // Rect's right and bottom lie one past the last pixel, while QRect's are the last pixel, hence
    // the 1 added. The rectangle is in the pane's coordinates, so it can be used directly on a
    // picture grabbed from the whole pane.
    EXPECT_EQ(fr, (Rect{viewport.left(), viewport.top(), viewport.right() + 1, viewport.bottom() + 1}));
    EXPECT_GT(fr.right - fr.left, 10);

    const PaintOp ops[] = {
        {PaintOp::Fill, fr, 0, 0, Color{255, 255, 255}, {}},
        {PaintOp::Fill, Rect{fr.left, fr.top, fr.left + 10, fr.top + 10}, 0, 0, Color{255, 0, 0}, {}},
        {PaintOp::Text, {}, fr.left + 2, fr.top + 12, Color{0, 0, 255}, "00 11 22"},
    };
    paint(w, pane, ops);
    QImage image = pe->grab().toImage();
    EXPECT_EQ(image.pixelColor(fr.left + 5, fr.top + 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(fr.right - 3, fr.bottom - 3), QColor(255, 255, 255));
    // Where a glyph's pixels fall depends on the font, so the test counts clearly blue pixels in a
    // band from the text's top downwards and does not look at single points.
    int blue = 0;
    for (int y = fr.top + 12; y < fr.top + 28; ++y)
        for (int x = fr.left; x < fr.left + 60; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 120 && c.green() < 120) ++blue;
        }
    EXPECT_GT(blue, 10);

    // The pane's text was empty before as well. Setting it takes the painting away even though the
    // text stays the same.
    setText(w, pane, "");
    image = pe->grab().toImage();
    EXPECT_NE(image.pixelColor(fr.left + 5, fr.top + 5), QColor(255, 0, 0));
}

TEST_F(QtBackendTest, TextExtentMeasuresARowInTheControlsFont) {
    Window& w = openDialog();
    const QFontMetrics fm(widget<QPlainTextEdit>(w, pane)->font());
    // An empty text has no width but still the height of a line, while an id that belongs to no
    // control gives an extent of zeros.
    EXPECT_EQ(textExtent(w, pane, ""), (TextExtent{0, fm.lineSpacing()}));
    EXPECT_EQ(textExtent(w, 999, "00"), TextExtent{});
    int previous = 0;
    for (const char* text : {"0", "00", "00 11", "00 11 22", "00 11 22 WW"}) {
        SCOPED_TRACE(text);
        const TextExtent e = textExtent(w, pane, text);
        EXPECT_GT(e.width, previous);
        EXPECT_EQ(e.height, fm.lineSpacing());
        previous = e.width;
    }

    // A row painted at a point lies inside the extent measured from there.
    const Rect fr = formatRect(w, pane);
    const char* row = "00 11 22";
    const TextExtent e = textExtent(w, pane, row);
    const PaintOp ops[] = {
        {PaintOp::Fill, fr, 0, 0, Color{255, 255, 255}, {}},
        {PaintOp::Text, {}, fr.left + 2, fr.top + 2, Color{0, 0, 0}, row},
    };
    paint(w, pane, ops);
    const QImage image = widget<QPlainTextEdit>(w, pane)->grab().toImage();
    // The rectangle starts empty and grows to enclose each dark pixel. Uniting an empty QRect with
    // another one gives the other, so the first pixel needs no special case.
    QRect ink;
    for (int y = fr.top; y < fr.bottom; ++y)
        for (int x = fr.left; x < fr.right; ++x)
            if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(fr.left + 2, fr.top + 2, e.width, e.height).contains(ink));
    // Lying inside the extent is not enough, since a far too large extent would pass as well. The
    // ink must also fill more than half of the measured width.
    EXPECT_GT(ink.width(), e.width / 2);
}

// --- Modal dialogs, message boxes, file dialogs ----------------------------------------------------

TEST_F(QtBackendTest, ModalDialogEndsWithTheResultOfTheUserAction) {
    struct Case {
        const char* what;
        std::function<void(Window&)> act;
        int result;
    };
    // user action, result of runModal
    const Case cases[] = {
        {"OK clicked",
         [](Window& w) { QTest::mouseClick(QtBackend::controlWidget(w, idOk), Qt::LeftButton); }, 42},
        {"Enter presses the default button",
         [](Window& w) { QTest::keyClick(QtBackend::windowWidget(w), Qt::Key_Return); }, 42},
        {"Escape is Cancel", [](Window& w) { QTest::keyClick(QtBackend::windowWidget(w), Qt::Key_Escape); },
         idCancel},
        {"the close box is Cancel", [](Window& w) { QtBackend::windowWidget(w)->close(); }, idCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        // The hook runs while the dialog is being initialised, before its modal loop. The timer
        // puts the action off until that loop runs, when the dialog can take clicks and keys. The
        // window stays valid for the lambda because only the action itself ends it.
        onInit = [&c](Window& w) { QTimer::singleShot(0, [&c, &w] { c.act(w); }); };
        EXPECT_EQ(runModal(nullptr, "QtTestDialog", recorder), c.result);
        EXPECT_FALSE(isWindowAlive(opened));
    }
}

TEST_F(QtBackendTest, ModalDialogOwnedByTheMainWindowIsModalOverIt) {
    Window* main = createMainWindow("QtTestMain", recorder);
    ASSERT_NE(main, nullptr);
    // The hook is set after the main window has been created, because recorder also runs it on
    // Create. Set earlier, it would fire for the main window, which has no idCancel to click.
    onInit = [](Window& w) {
        QTimer::singleShot(0, [&w] {
            EXPECT_EQ(QApplication::activeModalWidget(), QtBackend::windowWidget(w));
            EXPECT_EQ(QtBackend::windowWidget(w)->parentWidget(), QtBackend::windowWidget(*mainWindow()));
            click(w, idCancel);
        });
    };
    EXPECT_EQ(runModal(main, "QtTestDialog", recorder), idCancel);
}

TEST_F(QtBackendTest, MessageBoxShowsTheExactTextAndReturnsTheButtonPressed) {
    struct Case {
        Icon icon;
        Buttons buttons;
        QMessageBox::StandardButton press;  // NoButton: closed with Escape
        QMessageBox::Icon shownIcon;
        int result;
    };
    // icon, buttons, what the user does, icon shown, result
    const Case cases[] = {
        {Icon::Information, Buttons::Ok, QMessageBox::Ok, QMessageBox::Information, idOk},
        {Icon::Exclamation, Buttons::Ok, QMessageBox::NoButton, QMessageBox::Warning, idOk},
        {Icon::Question, Buttons::OkCancel, QMessageBox::Ok, QMessageBox::Question, idOk},
        {Icon::Question, Buttons::OkCancel, QMessageBox::Cancel, QMessageBox::Question, idCancel},
        {Icon::Question, Buttons::YesNo, QMessageBox::Yes, QMessageBox::Question, idYes},
        {Icon::Question, Buttons::YesNo, QMessageBox::No, QMessageBox::Question, idNo},
        {Icon::Question, Buttons::YesNoCancel, QMessageBox::No, QMessageBox::Question, idNo},
        {Icon::Question, Buttons::YesNoCancel, QMessageBox::Cancel, QMessageBox::Question, idCancel},
        {Icon::Question, Buttons::YesNoCancel, QMessageBox::NoButton, QMessageBox::Question, idCancel},
    };
    // QMessageBox guesses whether a text is rich text, and <b> could be taken for a tag and
    // vanish. The text must arrive as plain text, with its backslash and line break.
    const std::string text = "Write frame data in file[C:\\a<b>.frm] into link3 ?\nSecond line";
    for (const Case& c : cases) {
        // The trace number tells the cases apart by the button set in the hundreds and the result
        // below it.
        SCOPED_TRACE(static_cast<int>(c.buttons) * 100 + c.result);
        ShownBox shown;
        // The answer has to be arranged before the box is opened, because messageBox returns only
        // after the box has been closed.
        answerNextMessageBox(c.press, shown);
        EXPECT_EQ(messageBox(nullptr, text, "Write", c.icon, c.buttons), c.result);
        EXPECT_EQ(shown.text.toStdString(), text);
        EXPECT_EQ(shown.caption, "Write");
        EXPECT_EQ(shown.icon, c.shownIcon);
        // The table is indexed by the value of Buttons: one button for the first set, two for each
        // of the next two and three for the last. A changed order of the enumerators would need a
        // changed table.
        const int expectedButtons[] = {1, 2, 2, 3};
        EXPECT_EQ(shown.buttons, expectedButtons[static_cast<int>(c.buttons)]);
    }
}

// The pattern replaces what the description has in brackets, and brackets are added where there
// are none, as for Text. Each pattern between semicolons appears in lower and upper case. *.*
// becomes * because Qt would otherwise match only names that contain a dot.
TEST(QtNameFilter, DescriptionKeepsItsWordsAndMatchesBothCases) {
    struct Case {
        const char* description;
        const char* pattern;
        const char* filter;
    };
    // description, pattern, Qt name filter
    const Case cases[] = {
        {"Frame Files (*.FRM)", "*.frm", "Frame Files (*.frm *.FRM)"},
        {"Library File (*.LIB)", "*.lib", "Library File (*.lib *.LIB)"},
        {"All Files (*.*)", "*.*", "All Files (*)"},
        {"Text", "*.txt;*.asc", "Text (*.txt *.TXT *.asc *.ASC)"},
    };
    for (const Case& c : cases) EXPECT_EQ(qt::nameFilter({c.description, c.pattern}), c.filter);
}

class QtFileDialogTest : public QtBackendTest {
protected:
    void SetUp() override {
        QtBackendTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Each file contains its own name. The stream is a temporary, so it is flushed and closed
        // at the end of the statement and the file exists before a dialog reads the directory.
        for (const char* name : {"alpha.lib", "beta.lib"}) std::ofstream(path(name)) << name;
    }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Gives null when no modal window is open or the one on top is not a file dialog, such as a
    // question standing over it.
    static QFileDialog* activeFileDialog() {
        return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    }

    // Each test has its own directory, which is deleted with the fixture, so files of one test
    // cannot appear in the list of another.
    QTemporaryDir dir;
};

// The detail view's Size and Date Modified show whole, also the first time a user opens a file
// dialog (no view state kept from an earlier one: Qt's narrow defaults cut both).
TEST_F(QtFileDialogTest, TheDetailColumnsShowTheirTextsWhole) {
    // The file dialogs' kept state in the settings of tests, not the user's, and none there.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
    { std::ofstream(path("a_frame_file.frm"), std::ios::binary) << std::string(24'100, '\0'); }
    FileDialogRequest r;
    r.title = "Open";
    r.filters = {{"Frame Files (*.FRM)", "*.frm"}};
    r.initialFile = path("a_frame_file.frm");
    std::vector<std::pair<QString, int>> cells;  // the text and the room of Size and Date Modified
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = activeFileDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->setViewMode(QFileDialog::Detail);
        auto* tree = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) > 0; }, 5000));
        const QModelIndex row = tree->model()->index(0, 0, tree->rootIndex());
        for (const int column : {1, 3}) {
            const QModelIndex cell = row.siblingAtColumn(column);
            cells.emplace_back(cell.data().toString(), tree->visualRect(cell).width());
        }
        dialog->reject();
    });
    EXPECT_FALSE(fileDialog(nullptr, r));
    QStandardPaths::setTestModeEnabled(false);
    ASSERT_EQ(cells.size(), 2u);
    const QFontMetrics fm(QApplication::font("QTreeView"));
    for (const auto& [text, room] : cells) {
        EXPECT_FALSE(text.isEmpty());
        EXPECT_GE(room, fm.horizontalAdvance(text)) << text.toStdString();
    }
}

TEST_F(QtFileDialogTest, SelectionHookFillsTheDescriptionBox) {
    FileDialogRequest r;
    r.title = "Open Lib File";
    r.filters = {{"Library File (*.LIB)", "*.lib"}};
    r.defaultExtension = "lib";
    r.mustExist = true;
    // The dialog opens with alpha.lib, while the user goes on to choose beta.lib. A result of
    // beta.lib therefore comes from the selection and not from the initial name.
    r.initialFile = path("alpha.lib");
    r.selectionHook = [](const std::string& p) {
        return "described " + QFileInfo(QString::fromStdString(p)).fileName().toStdString();
    };
    QString title, filter, described, readOnlyBox, describedAfterKey, labelText;
    bool boxUnderList = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = activeFileDialog();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filter = dialog->selectedNameFilter();
        auto* box = dialog->findChild<QLineEdit*>("fileDescription");
        ASSERT_NE(box, nullptr);
        readOnlyBox = box->isReadOnly() ? "read-only" : "editable";
        // The user clicks the file in the list, once the directory has been read.
        auto* view = dialog->findChild<QListView*>("listView");
        ASSERT_NE(view, nullptr);
        QModelIndex beta;
        // Qt reads the directory in the background, so the row is looked for again after each
        // wait, up to 500 times 10 ms or about 5 s. qWait keeps events running; without that the
        // rows would not arrive. The index is taken from the same pass that found the name.
        for (int tries = 0; tries < 500 && !beta.isValid(); ++tries) {
            QTest::qWait(10);
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                if (view->model()->index(row, 0, root).data().toString() == "beta.lib")
                    beta = view->model()->index(row, 0, root);
        }
        ASSERT_TRUE(beta.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(beta).center());
        described = box->text();
        // Moving through the list with the keys describes each file reached.
        QTest::keyClick(view, Qt::Key_Up);
        describedAfterKey = box->text();
        // Going back down selects beta.lib again. Without this key the dialog would be accepted
        // with alpha.lib.
        QTest::keyClick(view, Qt::Key_Down);
        const auto* label = dialog->findChild<QLabel*>("fileDescriptionLabel");
        ASSERT_NE(label, nullptr);
        labelText = label->text();
        // The file lists (list and detail views) sit in the dialog's splitter.
        const auto* lists = dialog->findChild<QSplitter*>("splitter");
        ASSERT_NE(lists, nullptr);
        // Both heights are mapped into the dialog's coordinates, since the two widgets can have
        // different parents. The box's top must be at or below the lower edge of the lists.
        boxUnderList =
            box->mapTo(dialog, QPoint(0, 0)).y() >= lists->mapTo(dialog, QPoint(0, lists->height())).y();
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(fileDialog(nullptr, r), path("beta.lib"));
    EXPECT_EQ(title, "Open Lib File");
    EXPECT_EQ(filter, "Library File (*.lib *.LIB)");
    EXPECT_EQ(readOnlyBox, "read-only");
    EXPECT_EQ(described, "described beta.lib");
    EXPECT_EQ(describedAfterKey, "described alpha.lib");
    EXPECT_EQ(labelText, "File De&scription:");
    EXPECT_TRUE(boxUnderList);
}

TEST_F(QtFileDialogTest, AsksTheRequestedQuestionBeforeTakingAName) {
    enum Ask { Create, Overwrite, Exist };
    struct Case {
        Ask ask;
        const char* typed;
        QMessageBox::StandardButton answer;
        const char* shownName;  // the name in the question, after the default extension
        const char* question;
        QMessageBox::Icon icon;
        bool chosen;
    };
    // question asked, name typed, answer, name shown, question text after it, icon, name taken
    const Case cases[] = {
        {Create, "fresh", QMessageBox::Yes, "fresh.frm", "\nThis file does not exist.\nCreate the file?",
         QMessageBox::Question, true},
        {Create, "fresh", QMessageBox::No, "fresh.frm", "\nThis file does not exist.\nCreate the file?",
         QMessageBox::Question, false},
        // A name outside ASCII is named as the file system names it.
        {Create, "caf\xc3\xa9", QMessageBox::Yes, "caf\xc3\xa9.frm",
         "\nThis file does not exist.\nCreate the file?", QMessageBox::Question, true},
        {Overwrite, "alpha.lib", QMessageBox::Yes, "alpha.lib",
         " already exists.\nDo you want to replace it?", QMessageBox::Question, true},
        {Overwrite, "alpha", QMessageBox::No, "alpha.lib", " already exists.\nDo you want to replace it?",
         QMessageBox::Question, false},
        {Exist, "missing.lib", QMessageBox::Ok, "missing.lib",
         "\nFile not found.\nPlease verify the correct file name was given.", QMessageBox::Warning, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileDialogRequest r;
        // Only the overwrite question belongs to a save dialog; the other two are asked when
        // opening. The expected caption follows from this, as the request gives no title.
        r.save = c.ask == Overwrite;
        r.filters = {{"Frame Files (*.FRM)", "*.frm"}, {"All Files (*.*)", "*.*"}};
        // The extension completes a name typed without one: fresh becomes fresh.frm, which does
        // not exist, and alpha becomes alpha.lib, which does. The question must name the completed
        // file.
        r.defaultExtension = c.ask == Create ? "frm" : "lib";
        r.askCreate = c.ask == Create;
        r.askOverwrite = c.ask == Overwrite;
        r.mustExist = c.ask == Exist;
        ShownBox shown;
        const QWidget* fileDialogShown = nullptr;
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = activeFileDialog();
            ASSERT_NE(dialog, nullptr);
            fileDialogShown = dialog;
            // The answer is arranged before accept is called below, because accept opens the
            // question and does not return until it is answered.
            answerNextMessageBox(c.answer, shown);
            // A name refused leaves the file dialog open for another one: the user cancels.
            if (!c.chosen)
                QTimer::singleShot(0, [dialog] { QTimer::singleShot(0, dialog, &QDialog::reject); });
            dialog->selectFile(QString::fromStdString(path(c.typed)));
            static_cast<QDialog*>(dialog)->accept();
        });
        const auto chosen = fileDialog(nullptr, r);
        EXPECT_EQ(shown.text.toStdString(), path(c.shownName) + c.question);
        EXPECT_EQ(shown.caption, r.save ? "Save As" : "Open");
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.parent, fileDialogShown);  // the question stands over the file dialog
        // A refused name gives no result at all, not an empty string, because the user then
        // cancels the file dialog.
        EXPECT_EQ(chosen, c.chosen ? std::optional<std::string>(path(c.shownName)) : std::nullopt);
    }
}

// --- Pumping, the main window, its menu and accelerators -------------------------------------------

TEST_F(QtBackendTest, PumpMessagesDeliversAPendingClick) {
    Window& w = openDialog();
    QWidget* ok = QtBackend::controlWidget(w, idCancel);
    const QPoint at(8, ok->height() / 2);
    // postEvent only queues the event and takes ownership of it, so nothing is deleted here. Press
    // and release are both needed, as a button reports its click on the release.
    QCoreApplication::postEvent(ok, new QMouseEvent(QEvent::MouseButtonPress, at, ok->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(ok, new QMouseEvent(QEvent::MouseButtonRelease, at, ok->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    EXPECT_TRUE(seen.empty());
    pumpMessages();
    EXPECT_EQ(commands(), (Commands{{idCancel, Notify::Clicked}}));
}

TEST_F(QtBackendTest, PostedEventsReachTheProcedureFromTheEventLoop) {
    Window& w = openDialog();
    // The last two values are param and message, in that order: 7 is read back from param and 1174
    // from message.
    postEvent(w, Event{EventType::User, 0, Notify::None, 7, 1174});
    EXPECT_TRUE(seen.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, 1174);
    EXPECT_EQ(seen[0].param, 7);
}

// A main window whose close box ends the program, as the system's shutdown does.
bool closesAndQuits(Window& w, const Event& e) {
    // Closing leads to the loop's result in steps: Close destroys the window, destroying it sends
    // Destroy, and Destroy posts quit with 3, which runMainLoop returns.
    if (e.type == EventType::Close) destroyWindow(w);
    if (e.type == EventType::Destroy) postQuit(3);
    return true;
}

TEST_F(QtBackendTest, MainLoopRunsUntilTheProcedurePostsQuit) {
    Window* main = createMainWindow("QtTestMain", closesAndQuits);
    ASSERT_NE(main, nullptr);
    QWidget* top = QtBackend::windowWidget(*main);
    // The close is put off until the main loop runs. With the window as its context, the timer
    // would be dropped if the window were gone before it fired.
    QTimer::singleShot(0, top, [top] { top->close(); });
    EXPECT_EQ(runMainLoop(), 3);
    EXPECT_FALSE(isWindowAlive(main));
    EXPECT_EQ(mainWindow(), nullptr);
}

TEST_F(QtBackendTest, MainWindowMenuFollowsTheModelAndReportsCommands) {
    Window* main = createMainWindow("QtTestMain", recorder);
    ASSERT_NE(main, nullptr);
    QWidget* top = QtBackend::windowWidget(*main);
    QMenuBar* menuBar = QtBackend::menuBar(*main);
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(top->windowTitle(), "Test Main");
    const BaseUnits b = QtBackend::baseUnits(*main);
    // The template's 80 units are for the controls alone. The menu bar's height is added on top,
    // and the area that holds the controls starts below the bar.
    EXPECT_EQ(top->size(), QSize(unitsToPixelsX(160, b), unitsToPixelsY(80, b) + menuBar->height()));
    EXPECT_EQ(QtBackend::controlWidget(*main, 700)->parentWidget()->y(), menuBar->height());
    EXPECT_FALSE(top->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(top->windowFlags() & Qt::WindowMinimizeButtonHint);

    const QList<QAction*> barActions = menuBar->actions();
    ASSERT_EQ(barActions.size(), 2);
    EXPECT_EQ(barActions[0]->text(), "&File");
    QMenu* file = barActions[0]->menu();
    const QList<QAction*> items = file->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "&Open...");
    EXPECT_TRUE(items[1]->isSeparator());
    QAction* sub = items[2];
    QAction* item = sub->menu()->actions().at(0);

    enableMenuItem(*main, cmdOpen, false);
    // The popup is named by its place: menu 0 of the bar and entry 2 in it, after &Open... and the
    // separator. Disabling it greys only the entry that opens it; the item inside keeps its own
    // state.
    enableMenuPopup(*main, 0, 2, false);
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_FALSE(sub->isEnabled());
    EXPECT_TRUE(item->isEnabled());
    enableMenuItem(*main, cmdOpen, true);
    enableMenuPopup(*main, 0, 2, true);
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_TRUE(sub->isEnabled());

    seen.clear();
    items[0]->trigger();
    item->trigger();
    EXPECT_EQ(commands(), (Commands{{cmdOpen, Notify::None}, {cmdItem, Notify::None}}));

    // The close box asks the procedure; the window stays until the model destroys it.
    seen.clear();
    // recorder only notes the Close event and destroys nothing, so Qt's close has to be refused
    // and the window stays visible.
    top->close();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, EventType::Close);
    EXPECT_TRUE(isWindowAlive(main));
    EXPECT_TRUE(top->isVisible());
    destroyWindow(*main);
    // The widget can still be asked after destroyWindow because its deletion is left to the event
    // loop. It is hidden at once.
    EXPECT_FALSE(top->isVisible());
}

TEST_F(QtBackendTest, DialogStillOpenOutlivesTheWidgetsOfItsDestroyedOwner) {
    Window* main = createMainWindow("QtTestMain", recorder);
    ASSERT_NE(main, nullptr);
    Window* dialog = createModeless(main, "QtTestDialog", recorder);
    ASSERT_NE(dialog, nullptr);
    destroyWindow(*main);
    // This carries out the deletions that were put off. Qt deletes children with their parent, so
    // without this call the test would pass even if the dialog's widget still belonged to the main
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(isWindowAlive(dialog));
    // The widget is looked up only after the deletion, so the test does not depend on it being the
    // same one as before.
    QWidget* top = QtBackend::windowWidget(*dialog);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isVisible());
    seen.clear();
    click(*dialog, idCancel);
    EXPECT_EQ(commands(), (Commands{{idCancel, Notify::Clicked}}));
}

TEST_F(QtBackendTest, MainWindowKeysGoToTheAcceleratorsNotToQtFocusChain) {
    Window* main = createMainWindow("QtTestMain", recorder);
    ASSERT_NE(main, nullptr);
    addItem(*main, 702, "0 ");
    QWidget* edit = QtBackend::controlWidget(*main, 703);
    QWidget* listWidget = QtBackend::controlWidget(*main, 702);

    // Before the table is loaded Tab still does not move Qt's focus.
    listWidget->setFocus();
    // Qt would normally use Tab to move to the next control. In the main window the key must do
    // nothing until the table is loaded, and report cmdTab afterwards, with the focus unmoved both
    // times.
    QTest::keyClick(listWidget, Qt::Key_Tab);
    EXPECT_EQ(QtBackend::windowWidget(*main)->focusWidget(), listWidget);
    EXPECT_TRUE(seen.empty());

    ASSERT_TRUE(loadAccelerators(*main, "QtTestAcc"));
    QTest::keyClick(listWidget, Qt::Key_Tab);
    EXPECT_EQ(QtBackend::windowWidget(*main)->focusWidget(), listWidget);
    QTest::keyClick(listWidget, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Delete);
    // Enter on the keypad has its own key code and modifier in Qt, but it must give the same
    // command as Return.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_X);  // a plain x is typing
    // Delete and Alt+X went to the edit control but appear as commands, with no EditChange beside
    // them. Only the plain x changed the text.
    EXPECT_EQ(commands(), (Commands{{cmdTab, Notify::None},
                                    {cmdEnter, Notify::None},
                                    {cmdDelete, Notify::None},
                                    {cmdEnter, Notify::None},
                                    {cmdExit, Notify::None},
                                    {703, Notify::EditChange}}));
    EXPECT_EQ(getText(*main, 703), "x");
}

}  // namespace
}  // namespace ui::test
