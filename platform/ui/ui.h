// The user-interface services the system is written against: windows built from templates,
// controls addressed by id, dialog procedures, message boxes, menus, accelerators, pumping,
// file dialogs, painting, timers and the millisecond clock. The state of every control lives
// here, in one model shared by every backend; a backend only shows it and turns user input into
// the user actions at the end of this header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/templates.h"

namespace ui {

class Window;

// Standard command ids of dialogs and message-box results.
constexpr int idOk = 1;
constexpr int idCancel = 2;
constexpr int idYes = 6;
constexpr int idNo = 7;

enum class EventType : std::uint8_t {
    Create,   // main window created (before it is shown)
    Init,     // dialog initialisation; param is the creation parameter
    Command,  // id = control or command id, code = notification
    Close,    // the close box, Alt+F4 or a close request
    Destroy,  // the window is being destroyed
    User,     // a private message: message, param
    Timer,    // a timer of the window (setTimer) is due; id = the timer's id
};

enum class Notify : std::uint8_t {
    None,
    Clicked,
    SelChange,
    DblClick,
    EditChange,
    SetFocus,
    KillFocus,
    CellEdited,  // the user edited a cell of a table (lastCellEdit)
};

struct Event {
    EventType type;
    int id = 0;
    Notify code = Notify::None;
    std::intptr_t param = 0;
    int message = 0;  // for EventType::User
};

// A window or dialog procedure: true when it handled the event.
using Procedure = bool (*)(Window&, const Event&);

// An object a dialog is given as its creation parameter (runModal, createModeless), and the same
// object taken back in its procedure, as the one type both sides name.
template <class T>
std::intptr_t pointerParam(T* object) {
    return reinterpret_cast<std::intptr_t>(object);
}
template <class T>
T* paramPointer(std::intptr_t param) {
    return reinterpret_cast<T*>(param);
}

enum class Icon : std::uint8_t { None, Information, Exclamation, Question };
enum class Buttons : std::uint8_t { Ok, OkCancel, YesNo, YesNoCancel };

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// One drawing step onto a control (pixel coordinates inside the control).
struct PaintOp {
    enum Kind : std::uint8_t { Fill, Text } kind;
    Rect rect;         // Fill
    int x = 0, y = 0;  // Text
    Color color;
    std::string text;
    friend bool operator==(const PaintOp&, const PaintOp&) = default;
};

// The room one row of text takes in a control, in pixels.
struct TextExtent {
    int width = 0;
    int height = 0;  // of a line
    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

struct FileFilter {
    std::string description;  // "Frame Files (*.FRM)"
    std::string pattern;      // "*.frm"
};

struct FileDialogRequest {
    bool save = false;
    std::string title;  // empty: the platform's default ("Open" / "Save As")
    std::vector<FileFilter> filters;
    int filterIndex = 0;
    std::string defaultExtension;  // "frm": appended to a name typed without an extension
    std::string initialFile;
    bool mustExist = false;     // open: only existing files
    bool askCreate = false;     // open: ask before accepting a name that does not exist
    bool askOverwrite = false;  // save: ask before choosing an existing file
    // Called whenever the selected file changes; the text it returns is shown in the dialog's
    // read-only description box. Without a hook there is no description box.
    std::function<std::string(const std::string& path)> selectionHook;
    std::string initialDescription;
    // The dialog's layout as a template (the platform's file-open controls, a description box
    // added); empty for the platform's own. The Qt backend always shows the platform's file
    // dialog and adds the description box itself; the headless one builds the scripted dialog
    // from this template.
    std::string templateName;
    int descriptionBox = 0;  // the description box's id in that template
};

// --- What a table holds (ControlKind::Table) ---

struct TableColumn {
    std::string heading;
    int width = 40;         // dialog units; the last column stretches to the control's width
    bool editable = false;  // the user can edit the cells of this column (user::editCell)
};

// A row's colour. The row's text carries its meaning as well: colour is never the only sign.
enum class RowTone : std::uint8_t { Normal, Warn, Bad, Quiet };

// Where a table's cells come from: they are asked for when shown, never stored, so a row costs
// nothing until it is on the screen. The functions must answer for every row below the row
// count whenever the event loop may run (a pump, a message box, a modal dialog).
struct TableSource {
    std::function<std::string(int row, int column)> cell;  // bytes, as every text of the model
    std::function<RowTone(int row)> tone;                  // empty: every row Normal
};

// Rows first..last of a table, both included.
struct RowRange {
    int first = 0;
    int last = 0;
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

// A cell the user edited and the text typed; row and column -1 before the first edit.
struct CellEdit {
    int row = -1;
    int column = -1;
    std::string text;
    friend bool operator==(const CellEdit&, const CellEdit&) = default;
};

// The most rows a table holds; a larger count is taken as this one. Qt adds the rows' heights
// up in 32 bits: at this count, rows up to a hundred pixels high cannot overflow the sum.
constexpr int tableRowLimit = 20'000'000;

struct Control {
    ControlKind kind;
    int id;
    std::string text;
    Rect place;  // dialog units: left, top, right, bottom
    unsigned style = 0;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    bool readOnly = false;
    int limit = 0;  // edit text limit for the user, 0 = none
    std::vector<std::string> items;
    int selection = -1;
    int progress = 0;  // progress bar: percent, 0..100
    // A table: its columns, where its cells come from, its rows (selection is the row selected,
    // in a multiSelect table the current one), the rows a multiSelect table has selected when
    // they are more than that one, and the user's last edit of a cell.
    std::vector<TableColumn> columns;
    TableSource source;
    int rows = 0;
    std::vector<RowRange> rowsSelected;
    CellEdit lastEdit;
};

struct MenuEntry {
    std::string text;
    int id = 0;
    bool enabled = true;
    std::vector<MenuEntry> items;  // pop-up when not empty
};

// The main window, a modal dialog (runModal), or a modeless dialog (createModeless; also a
// window made directly, which no loop runs).
enum class WindowKind : std::uint8_t { main, modal, modeless };

// A repeating timer of a window (setTimer).
struct WindowTimer {
    int id = 0;
    std::uint32_t periodMs = 0;
    std::uint32_t sinceMs = 0;  // the model's clock when it was set or last fired
};

class Window {
public:
    Window(const DialogTemplate& t, Window* owner, Procedure proc, std::intptr_t param,
           WindowKind kind = WindowKind::modeless);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Control* find(int id);
    const Control* find(int id) const;
    std::vector<Control>& controls() { return controls_; }
    const std::vector<Control>& controls() const { return controls_; }

    std::string templateName;
    std::string caption;
    std::string fontName;
    int pointSize = 8;
    Rect place;          // dialog units, as the template gives it
    unsigned style = 0;  // windowStyle bits of the template
    // Dialog units by which the user has made a resizable window larger than its template.
    int grownWidth = 0;
    int grownHeight = 0;
    Window* owner = nullptr;
    Procedure procedure = nullptr;
    std::intptr_t param = 0;
    WindowKind kind = WindowKind::modeless;
    bool ended = false;  // endDialog called
    int result = 0;
    bool destroyed = false;
    int focus = 0;  // id of the control with the focus, 0 = none
    std::vector<MenuEntry> menu;
    const AcceleratorTable* accelerators = nullptr;
    std::vector<std::string> statusFields;  // the main window's status bar, left to right
    std::vector<WindowTimer> timers;        // the timers running, in the order they were set
    bool inTimerEvent = false;              // the procedure is handling a Timer event now

private:
    std::vector<Control> controls_;
};

// --- Windows and dialogs -------------------------------------------------------------------

// Builds the main window from its template (with the template's menu), sends Create and
// shows it. nullptr when the template is unknown.
Window* createMainWindow(std::string_view templateName, Procedure proc);
// Runs a modal dialog owned by owner; returns the value given to endDialog, or -1 when the
// template is unknown.
int runModal(Window* owner, std::string_view templateName, Procedure proc, std::intptr_t param = 0);
void endDialog(Window& dialog, int result);
Window* createModeless(Window* owner, std::string_view templateName, Procedure proc, std::intptr_t param = 0);
// Sends Destroy and removes the window; safe to call from inside its own procedure.
void destroyWindow(Window& w);
bool isWindowAlive(const Window* w);
Window* mainWindow();
// The windows alive now, in the order they were created: the last one is the innermost.
std::vector<Window*> liveWindows();

// Delivers an event to the window's procedure now.
bool sendEvent(Window& w, const Event& e);
// Queues an event; it is delivered by the main loop or the next pumpMessages().
void postEvent(Window& w, const Event& e);
void postQuit(int exitCode);
bool quitPosted();
int exitCode();
// Delivers every waiting event once, then returns.
void pumpMessages();
// The application's message loop; returns the exit code given to postQuit.
int runMainLoop();

// --- Waiting -------------------------------------------------------------------------------

// Marks the program busy for the life of the object: a wait cursor over its windows, shown
// at once or, with a delay, only once the wait has lasted that long (read at refreshWhileBusy),
// so that short waits one after the other do not make the cursor flicker. Scopes nest; the
// outermost decides, and the cursor goes when it ends.
class BusyScope {
public:
    explicit BusyScope(std::uint32_t cursorAfterMs = 0);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
// While a wait goes on: repaints what needs repainting (expose and paint events only). No
// input, timer or posted event of the program is delivered; user input stays queued for later.
// Cheap when nothing needs painting (the link calls it every few tens of milliseconds).
void refreshWhileBusy();
// Paints the window now, before the program goes on (a dialog just opened before a long step).
void paintNow(Window& w);

// --- Controls ------------------------------------------------------------------------------

void setCaption(Window& w, std::string_view text);
std::string caption(const Window& w);
void setText(Window& w, int id, std::string_view text);
std::string getText(const Window& w, int id);
void appendText(Window& w, int id, std::string_view text);  // types at the end of an edit
void setEnabled(Window& w, int id, bool on);
bool isEnabled(const Window& w, int id);
void setVisible(Window& w, int id, bool on);
bool isVisible(const Window& w, int id);
void setChecked(Window& w, int id, bool on);  // touches only this button
bool isChecked(const Window& w, int id);
void setTextLimit(Window& w, int id, int limit);
int textLimit(const Window& w, int id);
void setReadOnly(Window& w, int id, bool on);
int addItem(Window& w, int id, std::string_view text);                 // index of the new item
void insertItem(Window& w, int id, int index, std::string_view text);  // index -1: at the end
void deleteItem(Window& w, int id, int index);
void clearItems(Window& w, int id);
// Replaces every item at once, so that a long list is shown in one step; no item is selected.
void setItems(Window& w, int id, std::vector<std::string> items);
int itemCount(const Window& w, int id);
std::string itemText(const Window& w, int id, int index);
void setSelection(Window& w, int id, int index);  // -1: none
int selection(const Window& w, int id);           // -1: none
void setFocus(Window& w, int id);
int focusId(const Window& w);
// A progress bar's filling in percent, clamped to 0..100; other controls have none (0).
void setProgress(Window& w, int id, int percent);
int progress(const Window& w, int id);

// --- Tables (ControlKind::Table) -------------------------------------------------------------
// The row selected is the control's selection (setSelection, selection; -1: none), which
// selects that row alone. In a multiSelect table the user may select more rows
// (user::selectRows), the selection being the current one among them. The user's
// choice of a row (a click, Up, Down, Home, End, PageUp, PageDown) sends Notify::SelChange; a
// double click or Enter on a row Notify::DblClick; an edited cell Notify::CellEdited. The table
// stores no cell: after an edit the procedure updates its own data and calls refreshRows, and an
// edit it refuses shows the source's text again. With style::followEnd a table scrolled to its
// last row stays at the end as rows are added (a live log), unless a row above the last is
// selected: that row stays where it is.

// Replaces the columns (headings, widths, which the user may edit).
void setTableColumns(Window& w, int id, std::vector<TableColumn> columns);
// Replaces the source; every row is shown anew.
void setTableSource(Window& w, int id, TableSource source);
// The number of rows, 0..tableRowLimit. Rows added at the end are shown as added, without the
// rows before them being asked for again; fewer rows show the table anew, and a selection past
// the new end goes.
void setRowCount(Window& w, int id, int rows);
int rowCount(const Window& w, int id);
// The source's answer changed for rows first..last (inclusive; cut to the table): they are
// shown anew.
void refreshRows(Window& w, int id, int first, int last);
// What a cell shows now, from the source; "" outside the table.
std::string cellText(const Window& w, int id, int row, int column);
// A row's tone now, from the source; Normal outside the table.
RowTone rowTone(const Window& w, int id, int row);
// The last cell the user edited in the table, with the text typed.
CellEdit lastCellEdit(const Window& w, int id);
// The rows selected, in order, without overlaps: the selection alone, or a multiSelect table's
// rows; none without a selection.
std::vector<RowRange> selectedRows(const Window& w, int id);

// --- Resizable windows (windowStyle::resizable) ----------------------------------------------

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};
// The most dialog units a window may measure either way.
constexpr int windowUnitLimit = 32767;
// The window's client area in dialog units: its template's size, or larger once the user has
// resized a resizable window.
Size windowSize(const Window& w);
// Where a control stands now in dialog units: its template place moved and grown by as much as
// the window has grown, per its growRight, growDown, moveRight and moveDown bits (growth.h).
// An empty rectangle for a missing control.
Rect controlPlace(const Window& w, int id);

// --- Timers ----------------------------------------------------------------------------------

// Starts the window's repeating timer timerId, or restarts one running with that id: every
// periodMs from now the procedure gets EventType::Timer with id = timerId, when the loop runs
// (the main loop, a modal loop, pumpMessages; never inside refreshWhileBusy). A period that
// passed several times before the loop came round is delivered once, and the next one counts
// from then. No Timer event reaches a procedure while it handles one of its window's Timer
// events (a message box opened from it, say): the timer fires when the loop next runs after.
// A window's timers end when it is destroyed.
void setTimer(Window& w, int timerId, std::uint32_t periodMs);
// Stops the timer; nothing for a timer that does not run.
void killTimer(Window& w, int timerId);

// --- Status bar ----------------------------------------------------------------------------

// Only the main window has a status bar, of at most this many fields; a text for a dialog or for
// a field beyond them is dropped.
constexpr int statusFieldLimit = 8;
// The main window's status bar: fields from left to right; a field that was never set is empty.
void setStatusText(Window& w, int field, std::string_view text);
std::string statusText(const Window& w, int field);

// --- Menus and accelerators ----------------------------------------------------------------

void enableMenuItem(Window& w, int commandId, bool on);
bool isMenuItemEnabled(const Window& w, int commandId);
// A pop-up addressed by its position inside the bar entry at barIndex.
void enableMenuPopup(Window& w, int barIndex, int position, bool on);
bool isMenuPopupEnabled(const Window& w, int barIndex, int position);
int menuBarIndex(const Window& w, std::string_view text);  // -1 when not found
// The keys of the table give their commands in the window (user::key), the main window's or a
// dialog's; a key that a command of the window's menu gives only while it is reachable.
bool loadAccelerators(Window& w, std::string_view tableName);
// Whether the window's accelerators give the key a command.
bool hasAccelerator(const Window& w, Key k);

// --- Message boxes, beep, file dialogs -----------------------------------------------------

// detail: a second paragraph under the text, for what the text does not say (which file, why);
// the text itself stays as the program words it.
int messageBox(Window* owner, std::string_view text, std::string_view caption, Icon icon, Buttons buttons,
               std::string_view detail = {});
void beep();
// The chosen full path, or nothing when the user cancelled.
std::optional<std::string> fileDialog(Window* owner, const FileDialogRequest& request);

// --- Clipboard -------------------------------------------------------------------------------

// Puts the text (bytes, one a character, as every text of the model) on the system's clipboard,
// for any program to paste; lines end in "\n".
void setClipboardText(std::string_view text);

// --- Painting --------------------------------------------------------------------------------

// Draws over the control without changing its text; the drawing lasts until its next change.
void paint(Window& w, int id, std::span<const PaintOp> ops);
// The text area of a control in pixels, relative to the control.
Rect formatRect(const Window& w, int id);
// The width and line height of one row of text in the control's font, so that rows can be
// painted side by side and one under the other; nothing for a missing control.
TextExtent textExtent(const Window& w, int controlId, std::string_view text);

// --- Clock ---------------------------------------------------------------------------------

// Milliseconds, 32 bits, monotonic; compare as unsigned differences.
std::uint32_t currentTimeMs();
// Replaces the clock (tests); an empty function restores the real one.
void setClock(std::function<std::uint32_t()> clock);
// False while a replaced clock runs: its milliseconds are not those of real time, so a wait in
// real time cannot be measured in them.
bool clockIsReal();

// The wall clock: milliseconds since 1970-01-01 00:00 UTC, as the system's time gives them (which
// the user may set: not monotonic, for telling people when, never for measuring a wait).
std::int64_t currentUnixMs();
// Replaces the wall clock (tests); an empty function restores the real one.
void setWallClock(std::function<std::int64_t()> clock);

// A moment as the system's time zone shows it: month 1..12, day 1..31, hour 0..23.
struct LocalTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};
// The local date and time of a moment of the wall clock; all 0 for one outside the years 1 to
// 9999 or beyond what the system counts (Windows counts none before 1970).
LocalTime localTime(std::int64_t unixMs);

// --- User actions (what a person does; every backend and the scripted user use these) --------
// Each returns false when the action is not possible (control missing, disabled or hidden).

namespace user {
bool click(Window& w, int id);                           // push, check box, radio (group rule)
bool select(Window& w, int id, int index);               // list or table row + SelChange
bool doubleClick(Window& w, int id, int index);          // list box or table: select + DblClick
bool setText(Window& w, int id, std::string_view text);  // edit: cut to the limit + EditChange
bool focus(Window& w, int id);
// The window's accelerators (loadAccelerators: the main window's table, or a dialog's own keys
// such as F3, which a dialog's focused control does not take for itself); in dialogs Enter,
// Escape and the Tab cycle (Tab, ShiftTab),
// in which a radio group is one stop. In any window an arrow key on a radio button checks the
// next (Right, Down) or previous (Left, Up) one of its group, as a click does.
// A focused table moves its selection: Up and Down by a row, Home and End to the first or last
// row, PageUp and PageDown by a page (on Qt the rows the view shows; elsewhere the rows its place
// holds at 12 dialog units a row below a heading of 12); Enter on its selected row is a
// DblClick.
bool key(Window& w, Key k);
// A table's cell typed into: false when the control is missing, disabled, hidden or read-only,
// the cell is outside the table or its column is not editable. Otherwise stores the edit
// (lastCellEdit) and sends Notify::CellEdited; the cell shows what the source says.
bool editCell(Window& w, int id, int row, int column, std::string_view text);
// The user selects rows of a multiSelect table (Shift or Ctrl with a click or a key), current
// the row the keys move from; the rows are cut to the table and put in order. False when the
// control is missing, disabled or hidden, no multiSelect table, current outside the table, or
// no row remains. Otherwise sends Notify::SelChange.
bool selectRows(Window& w, int id, std::vector<RowRange> rows, int current);
// The user resizes a resizable window to this client size in dialog units, kept between its
// template's size and windowUnitLimit; false for a window that is not resizable.
bool resize(Window& w, int widthDu, int heightDu);
bool menuCommand(Window& w, int commandId);  // only enabled items
bool close(Window& w);                       // close box: Close for the main window, Cancel for dialogs
}  // namespace user

}  // namespace ui
