// The user-interface services the system is written against: windows built from templates,
// controls addressed by id, dialog procedures, message boxes, menus, accelerators, pumping,
// file dialogs, painting and the millisecond clock. The state of every control lives here, in
// one model shared by every backend; a backend only shows it and turns user input into the
// user actions at the end of this header.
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
};

enum class Notify : std::uint8_t { None, Clicked, SelChange, DblClick, EditChange, SetFocus, KillFocus };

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
    Rect place;  // dialog units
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
bool loadAccelerators(Window& w, std::string_view tableName);

// --- Message boxes, beep, file dialogs -----------------------------------------------------

int messageBox(Window* owner, std::string_view text, std::string_view caption, Icon icon, Buttons buttons);
void beep();
// The chosen full path, or nothing when the user cancelled.
std::optional<std::string> fileDialog(Window* owner, const FileDialogRequest& request);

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

// --- User actions (what a person does; every backend and the scripted user use these) --------
// Each returns false when the action is not possible (control missing, disabled or hidden).

namespace user {
bool click(Window& w, int id);                           // push, check box, radio (group rule)
bool select(Window& w, int id, int index);               // list selection + SelChange
bool doubleClick(Window& w, int id, int index);          // list box: select + DblClick
bool setText(Window& w, int id, std::string_view text);  // edit: cut to the limit + EditChange
bool focus(Window& w, int id);
// The main window's accelerators; in dialogs Enter, Escape and the Tab cycle (Tab, ShiftTab),
// in which a radio group is one stop. In any window an arrow key on a radio button checks the
// next (Right, Down) or previous (Left, Up) one of its group, as a click does.
bool key(Window& w, Key k);
bool menuCommand(Window& w, int commandId);  // only enabled items
bool close(Window& w);                       // close box: Close for the main window, Cancel for dialogs
}  // namespace user

}  // namespace ui
