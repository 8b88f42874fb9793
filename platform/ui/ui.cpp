/*
 * Keeps the state of all windows, controls, menus and status fields in memory, and tells the
 * current backend after a change so that it can show it. Functions called by the program change
 * the model without sending a Command event; the actions in namespace user change it as a person
 * would and then send Command to the window's procedure. Procedures may destroy windows while they
 * run, so a depth counter delays freeing them until the outermost call has returned. Posted events
 * wait in a queue until they are drained. A backend must be set before windows are created,
 * because many calls use it without a null check.
 */
#include "platform/ui/ui.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include "platform/ui/backend.h"

namespace ui {
namespace {

Backend* currentBackend = nullptr;
// Each window is held by pointer, so a Window* stays valid when the vector grows.
std::vector<std::unique_ptr<Window>> windows;  // alive and destroyed-but-not-yet-freed
struct Posted {
    Window* window;
    Event event;
};
std::deque<Posted> posted;
bool quit = false;
int quitCode = 0;
// Counts the procedure calls now on the stack, plus each runModal and destroyWindow in progress.
// Windows are freed only at zero.
int dispatchDepth = 0;
int busyDepth = 0;
bool busyShown = false;  // the backend shows the program busy
// When the outermost scope began, in real time: the cursor is for the user's eyes, and a test's
// replaced clock must not see readings of its own.
std::chrono::steady_clock::time_point busySince;
std::uint32_t busyAfterMs = 0;  // how long it waits before it shows the program busy
Window* theMainWindow = nullptr;
std::function<std::uint32_t()> clockOverride;

// Windows destroyed from inside a procedure are freed once no procedure runs any more.
void collectDestroyed() {
    // Above zero, a caller further up the stack may still hold a reference to a destroyed window,
    // so freeing waits for a later call. The erase keeps the creation order that liveWindows
    // reports.
    if (dispatchDepth != 0) return;
    std::erase_if(windows, [](const std::unique_ptr<Window>& w) { return w->destroyed; });
}

bool focusable(const Control& c) {
    switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::DefaultButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Edit:
    case ControlKind::ListBox:
    case ControlKind::DropDownList:
        return c.enabled && c.visible;
    default:
        return false;
    }
}

bool hasItems(const Control& c) {
    return c.kind == ControlKind::ListBox || c.kind == ControlKind::DropDownList;
}

// Call this after the field is set, since the backend is handed the control as it is now. A window
// still counts as not destroyed while its procedure handles Destroy, so changes made there are
// reported too.
void changed(Window& w, Control& c, Change what) {
    if (currentBackend && !w.destroyed) currentBackend->controlChanged(w, c, what);
}

// Copies the constant template into entries the window can change, so that enabling an item
// affects one window only. The recursion ends at an entry without items, and a separator's null
// text becomes an empty string.
std::vector<MenuEntry> buildMenu(std::span<const MenuItem> items) {
    std::vector<MenuEntry> out;
    for (const MenuItem& m : items)
        out.push_back(MenuEntry{m.text ? m.text : "", m.id, true, buildMenu(m.items)});
    return out;
}

MenuEntry* findMenuEntry(std::vector<MenuEntry>& entries, int id) {
    for (MenuEntry& e : entries) {
        // Only entries without a pop-up match, and id 0 is excluded because separators carry it.
        // The search goes depth first, so the first of two items with the same id wins.
        if (e.items.empty() && e.id == id && id != 0) return &e;
        if (MenuEntry* inner = findMenuEntry(e.items, id)) return inner;
    }
    return nullptr;
}

// A command is reachable when its item and every pop-up above it are enabled.
bool commandReachable(const std::vector<MenuEntry>& entries, int id, bool& found) {
    for (const MenuEntry& e : entries) {
        if (e.items.empty()) {
            if (e.id == id && id != 0) {
                found = true;
                return e.enabled;
            }
            continue;
        }
        // A separate flag tells "in this pop-up but disabled" from "not in this pop-up". For an
        // enabled item inside a disabled pop-up, the inner call returns true and sets inner; the
        // result is then false with found true. The accelerator code needs that difference.
        bool inner = false;
        const bool ok = commandReachable(e.items, id, inner);
        if (inner) {
            found = true;
            return ok && e.enabled;
        }
    }
    return false;
}

MenuEntry* popupAt(Window& w, int barIndex, int position) {
    // Both positions are checked before the cast, as a negative one would turn into a huge index.
    // The entry returned may be a plain item as well as a pop-up.
    if (barIndex < 0 || barIndex >= static_cast<int>(w.menu.size())) return nullptr;
    auto& items = w.menu[static_cast<std::size_t>(barIndex)].items;
    if (position < 0 || position >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(position)];
}

Window* makeWindow(std::string_view templateName, Window* owner, Procedure proc, std::intptr_t param) {
    const DialogTemplate* t = findTemplate(templateName);
    if (!t) return nullptr;
    // The window enters the list before any event is sent, so isWindowAlive already answers true
    // inside its first procedure call.
    windows.push_back(std::make_unique<Window>(*t, owner, proc, param));
    return windows.back().get();
}

// Takes the first suitable control in template order and leaves the focus at 0 when there is none.
// Dialogs call this before Init, so the procedure can still choose another control.
void setInitialFocus(Window& w) {
    for (const Control& c : w.controls())
        if (focusable(c)) {
            w.focus = c.id;
            return;
        }
}

bool usable(const Control* c) { return c && c->enabled && c->visible; }

}  // namespace

// --- Window ------------------------------------------------------------------------------

Window::Window(const DialogTemplate& t, Window* owner_, Procedure proc, std::intptr_t param_)
    : templateName(t.name),
      caption(t.caption ? t.caption : ""),
      fontName(t.fontName ? t.fontName : ""),
      pointSize(t.pointSize),
      place{t.x, t.y, t.x + t.w, t.y + t.h},
      owner(owner_),
      procedure(proc),
      param(param_) {
    for (const ControlTemplate& ct : t.controls) {
        // Templates give a position and a size, the model keeps edges: x 10, y 20, w 50, h 14
        // becomes left 10, top 20, right 60, bottom 34.
        Control c{ct.kind, ct.id, ct.text ? ct.text : "", Rect{ct.x, ct.y, ct.x + ct.w, ct.y + ct.h},
                  ct.style};
        c.visible = !(ct.style & style::hidden);
        c.enabled = !(ct.style & style::disabled);
        c.readOnly = (ct.style & style::readOnly) != 0;
        if (hasItems(c)) c.text.clear();
        controls_.push_back(std::move(c));
    }
    // The menu has to be registered before the window is built; an unknown name leaves the window
    // without one.
    if (t.menuName)
        if (const MenuTemplate* m = findMenu(t.menuName)) menu = buildMenu(m->bar);
}

Window::~Window() = default;

Control* Window::find(int id) {
    // The first match is returned. Controls that share id -1 can't be told apart here, so only the
    // first of them would be found.
    for (Control& c : controls_)
        if (c.id == id) return &c;
    return nullptr;
}

const Control* Window::find(int id) const { return const_cast<Window*>(this)->find(id); }

// --- Backend ------------------------------------------------------------------------------

void setBackend(Backend* b) { currentBackend = b; }

Backend& backend() { return *currentBackend; }

// Drops everything at once without sending Destroy to any procedure, unlike destroyWindow. It also
// forces the depth to zero and frees the windows, so it must not run while a procedure is on the
// stack. The backend, the clock and the busy state are kept.
void resetWindows() {
    for (auto& w : windows)
        if (!w->destroyed && currentBackend) {
            w->destroyed = true;
            currentBackend->windowDestroyed(*w);
        }
    windows.clear();
    posted.clear();
    quit = false;
    quitCode = 0;
    dispatchDepth = 0;
    theMainWindow = nullptr;
}

void drainPostedEvents() {
    std::deque<Posted> now;
    // Takes the whole queue first. An event posted by a handler lands in the new queue and waits
    // for the next call; otherwise a handler that posts to itself would keep this loop going
    // forever.
    now.swap(posted);
    // The check is made for each event, because an earlier one may have destroyed the window a
    // later one is meant for.
    for (const Posted& p : now)
        if (isWindowAlive(p.window)) sendEvent(*p.window, p.event);
    collectDestroyed();
}

// --- Windows and dialogs -----------------------------------------------------------------

Window* createMainWindow(std::string_view templateName, Procedure proc) {
    Window* w = makeWindow(templateName, nullptr, proc, 0);
    if (!w) return nullptr;
    w->mainWindow = true;
    // Set before Create is sent, so the procedure can already use mainWindow() and the status bar.
    theMainWindow = w;
    currentBackend->windowCreated(*w);
    sendEvent(*w, Event{EventType::Create});
    if (w->destroyed) return nullptr;
    currentBackend->windowShown(*w);
    return w;
}

int runModal(Window* owner, std::string_view templateName, Procedure proc, std::intptr_t param) {
    Window* w = makeWindow(templateName, owner, proc, param);
    if (!w) return -1;
    w->modal = true;
    setInitialFocus(*w);
    currentBackend->windowCreated(*w);
    ++dispatchDepth;  // keeps the window alive until this call returns
    sendEvent(*w, Event{EventType::Init, 0, Notify::None, param});
    // Init may already have ended or destroyed the dialog. It is then never shown, no loop is run,
    // and the result set so far is returned.
    if (!w->destroyed && !w->ended) {
        currentBackend->windowShown(*w);
        currentBackend->runModalLoop(*w);
    }
    // Read before destroyWindow, whose Destroy event gives the procedure a last chance to change
    // the field. A dialog destroyed without endDialog yields the initial 0.
    const int result = w->result;
    destroyWindow(*w);
    --dispatchDepth;
    collectDestroyed();
    return result;
}

void endDialog(Window& dialog, int result) {
    // Only records the answer. The window stays alive until runModal destroys it, so the procedure
    // can go on using its controls after this call; a second call replaces the result.
    dialog.result = result;
    dialog.ended = true;
}

Window* createModeless(Window* owner, std::string_view templateName, Procedure proc, std::intptr_t param) {
    // Follows the steps of runModal but returns once the window is shown. The window then lives
    // until destroyWindow or resetWindows.
    Window* w = makeWindow(templateName, owner, proc, param);
    if (!w) return nullptr;
    w->modeless = true;
    setInitialFocus(*w);
    currentBackend->windowCreated(*w);
    sendEvent(*w, Event{EventType::Init, 0, Notify::None, param});
    if (w->destroyed) return nullptr;
    currentBackend->windowShown(*w);
    return w;
}

void destroyWindow(Window& w) {
    if (w.destroyed) return;
    // Keeps w valid to the end of this function, even if its procedure sends events or destroys
    // other windows, which would otherwise free destroyed windows on the way.
    ++dispatchDepth;
    if (w.procedure) w.procedure(w, Event{EventType::Destroy});
    // Set only after the Destroy event, since sendEvent and the change reports ignore a destroyed
    // window and the procedure may still need both.
    w.destroyed = true;
    currentBackend->windowDestroyed(w);
    if (theMainWindow == &w) theMainWindow = nullptr;
    --dispatchDepth;
    // When this is the outermost call, w is freed here and the caller's reference is dead.
    collectDestroyed();
}

bool isWindowAlive(const Window* w) {
    if (!w) return false;
    // The pointer is compared and never dereferenced, so asking about a window that has already
    // been freed is allowed.
    for (const auto& p : windows)
        if (p.get() == w) return !p->destroyed;
    return false;
}

Window* mainWindow() { return theMainWindow; }

std::vector<Window*> liveWindows() {
    std::vector<Window*> out;
    for (const auto& p : windows)
        if (!p->destroyed) out.push_back(p.get());
    return out;
}

bool sendEvent(Window& w, const Event& e) {
    if (w.destroyed || !w.procedure) return false;
    ++dispatchDepth;
    const bool handled = w.procedure(w, e);
    --dispatchDepth;
    // The outermost call may free w here if the procedure destroyed it, which is why doubleClick
    // asks isWindowAlive before it uses the window again.
    collectDestroyed();
    return handled;
}

void postEvent(Window& w, const Event& e) {
    // Only the address is kept. If the window is destroyed before delivery, the event is dropped
    // when the queue is drained.
    posted.push_back(Posted{&w, e});
    if (currentBackend) currentBackend->wake();
}

void postQuit(int code) {
    // Nothing stops at once: the loops have to look at the flag. It stays set until resetWindows,
    // and a later call replaces the code.
    quit = true;
    quitCode = code;
    if (currentBackend) currentBackend->wake();
}

bool quitPosted() { return quit; }
int exitCode() { return quitCode; }

void pumpMessages() {
    // The backend goes first, so events posted while it pumps are not left for the next call.
    currentBackend->pump();
    drainPostedEvents();
}

int runMainLoop() {
    // Events posted before the loop began, for instance during Create, are delivered first. If one
    // of them posts a quit, the backend's loop is never entered.
    drainPostedEvents();
    if (!quit) currentBackend->runMainLoop();
    return quitCode;
}

// --- Waiting ------------------------------------------------------------------------------

BusyScope::BusyScope(std::uint32_t cursorAfterMs) {
    // Only the outermost scope finds 0 here and sets the start and the delay; a nested one just
    // counts.
    if (busyDepth++ > 0) return;
    busySince = std::chrono::steady_clock::now();
    busyAfterMs = cursorAfterMs;
    // With a delay, or without a backend, this stays false and refreshWhileBusy may show the
    // cursor later.
    busyShown = cursorAfterMs == 0 && currentBackend;
    if (busyShown) currentBackend->busyChanged(true);
}

BusyScope::~BusyScope() {
    if (--busyDepth > 0) return;
    // A wait that ended before its delay never showed the cursor, so the backend isn't told to
    // remove it.
    if (busyShown && currentBackend) currentBackend->busyChanged(false);
    busyShown = false;
}

void refreshWhileBusy() {
    if (!currentBackend) return;
    // With a delay of 300 ms, a call after 200 ms only refreshes, and a call after 320 ms shows
    // the cursor. Later calls find busyShown set and go straight to the plain refresh.
    if (busyDepth > 0 && !busyShown &&
        std::chrono::steady_clock::now() - busySince >= std::chrono::milliseconds(busyAfterMs)) {
        busyShown = true;
        currentBackend->busyChanged(true);  // it refreshes too
        return;
    }
    currentBackend->refreshWhileBusy();
}

void paintNow(Window& w) {
    if (currentBackend && !w.destroyed) currentBackend->paintNow(w);
}

// --- Controls -----------------------------------------------------------------------------

void setCaption(Window& w, std::string_view text) {
    w.caption = std::string(text);
    currentBackend->captionChanged(w);
}

std::string caption(const Window& w) { return w.caption; }

// The text limit and the read-only flag don't apply here; they bind only user::setText. No
// EditChange is sent either, so a procedure can call this while handling one without starting a
// loop.
void setText(Window& w, int id, std::string_view text) {
    Control* c = w.find(id);
    if (!c) return;
    c->text = std::string(text);
    changed(w, *c, Change::Text);
}

std::string getText(const Window& w, int id) {
    const Control* c = w.find(id);
    return c ? c->text : std::string();
}

void appendText(Window& w, int id, std::string_view text) {
    Control* c = w.find(id);
    if (!c) return;
    c->text.append(text);
    changed(w, *c, Change::Text);
}

void setEnabled(Window& w, int id, bool on) {
    Control* c = w.find(id);
    // An unchanged state returns early and spares the backend a needless update.
    if (!c || c->enabled == on) return;
    c->enabled = on;
    changed(w, *c, Change::Enabled);
}

bool isEnabled(const Window& w, int id) {
    const Control* c = w.find(id);
    return c && c->enabled;
}

void setVisible(Window& w, int id, bool on) {
    Control* c = w.find(id);
    if (!c || c->visible == on) return;
    c->visible = on;
    changed(w, *c, Change::Visible);
}

bool isVisible(const Window& w, int id) {
    const Control* c = w.find(id);
    return c && c->visible;
}

void setChecked(Window& w, int id, bool on) {
    Control* c = w.find(id);
    if (!c || c->checked == on) return;
    c->checked = on;
    changed(w, *c, Change::Checked);
}

bool isChecked(const Window& w, int id) {
    const Control* c = w.find(id);
    return c && c->checked;
}

void setTextLimit(Window& w, int id, int limit) {
    Control* c = w.find(id);
    if (!c) return;
    // A negative limit becomes 0, which means none. Text already in the control isn't cut.
    c->limit = std::max(0, limit);
    changed(w, *c, Change::Limit);
}

int textLimit(const Window& w, int id) {
    const Control* c = w.find(id);
    return c ? c->limit : 0;
}

void setReadOnly(Window& w, int id, bool on) {
    Control* c = w.find(id);
    if (!c) return;
    c->readOnly = on;
    changed(w, *c, Change::ReadOnly);
}

int addItem(Window& w, int id, std::string_view text) {
    Control* c = w.find(id);
    if (!c || !hasItems(*c)) return -1;
    c->items.emplace_back(text);
    changed(w, *c, Change::Items);
    return static_cast<int>(c->items.size()) - 1;
}

void insertItem(Window& w, int id, int index, std::string_view text) {
    Control* c = w.find(id);
    if (!c || !hasItems(*c)) return;
    const int n = static_cast<int>(c->items.size());
    // Any index outside the list means "at the end": with 3 items, both -1 and 7 become 3.
    if (index < 0 || index > n) index = n;
    c->items.insert(c->items.begin() + index, std::string(text));
    // The selection follows its item. With item 2 selected, inserting at 1 moves it to 3, while
    // inserting at 3 leaves it at 2. No selection (-1) is always below index and stays.
    if (c->selection >= index) ++c->selection;
    changed(w, *c, Change::Items);
}

void deleteItem(Window& w, int id, int index) {
    Control* c = w.find(id);
    if (!c || !hasItems(*c) || index < 0 || index >= static_cast<int>(c->items.size())) return;
    c->items.erase(c->items.begin() + index);
    // With item 2 selected, deleting item 2 clears the selection and deleting item 0 moves it to
    // 1. Only an Items change is reported, so a backend has to read the selection again with it.
    if (c->selection == index)
        c->selection = -1;
    else if (c->selection > index)
        --c->selection;
    changed(w, *c, Change::Items);
}

void clearItems(Window& w, int id) {
    Control* c = w.find(id);
    if (!c || !hasItems(*c)) return;
    c->items.clear();
    c->selection = -1;
    changed(w, *c, Change::Items);
}

int itemCount(const Window& w, int id) {
    const Control* c = w.find(id);
    return c ? static_cast<int>(c->items.size()) : 0;
}

std::string itemText(const Window& w, int id, int index) {
    const Control* c = w.find(id);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
    return c->items[static_cast<std::size_t>(index)];
}

void setSelection(Window& w, int id, int index) {
    Control* c = w.find(id);
    if (!c || !hasItems(*c)) return;
    // A bad index clears the selection, whereas user::select refuses it.
    if (index < 0 || index >= static_cast<int>(c->items.size())) index = -1;
    c->selection = index;
    changed(w, *c, Change::Selection);
}

int selection(const Window& w, int id) {
    const Control* c = w.find(id);
    return c ? c->selection : -1;
}

void setFocus(Window& w, int id) {
    if (!w.find(id)) return;
    // Sets the focus on any existing control, even one that is disabled or hidden, and reports it
    // even when it was there already.
    w.focus = id;
    currentBackend->focusChanged(w);
}

int focusId(const Window& w) { return w.focus; }

void setProgress(Window& w, int id, int percent) {
    Control* c = w.find(id);
    if (!c || c->kind != ControlKind::ProgressBar) return;
    const int value = std::clamp(percent, 0, 100);
    // Compared after clamping, so going from 100 to 130 reports nothing.
    if (c->progress == value) return;
    c->progress = value;
    changed(w, *c, Change::Progress);
}

int progress(const Window& w, int id) {
    const Control* c = w.find(id);
    return c ? c->progress : 0;
}

// --- Status bar ---------------------------------------------------------------------------

void setStatusText(Window& w, int field, std::string_view text) {
    if (!w.mainWindow || field < 0 || field >= statusFieldLimit) return;
    const auto at = static_cast<std::size_t>(field);
    // The list grows up to the field asked for: setting field 3 first creates fields 0 to 2 as
    // empty texts.
    if (w.statusFields.size() <= at) w.statusFields.resize(at + 1);
    w.statusFields[at] = std::string(text);
    if (currentBackend && !w.destroyed) currentBackend->statusChanged(w, field);
}

std::string statusText(const Window& w, int field) {
    if (field < 0 || static_cast<std::size_t>(field) >= w.statusFields.size()) return {};
    return w.statusFields[static_cast<std::size_t>(field)];
}

// --- Menus and accelerators ---------------------------------------------------------------

void enableMenuItem(Window& w, int commandId, bool on) {
    // Finds plain items only; a pop-up is switched through enableMenuPopup.
    if (MenuEntry* e = findMenuEntry(w.menu, commandId)) {
        e->enabled = on;
        currentBackend->menuChanged(w);
    }
}

bool isMenuItemEnabled(const Window& w, int commandId) {
    const MenuEntry* e = findMenuEntry(const_cast<Window&>(w).menu, commandId);
    // Tells the item's own flag. A disabled pop-up above it isn't considered here, though it does
    // block menuCommand.
    return e && e->enabled;
}

void enableMenuPopup(Window& w, int barIndex, int position, bool on) {
    if (MenuEntry* e = popupAt(w, barIndex, position)) {
        e->enabled = on;
        currentBackend->menuChanged(w);
    }
}

bool isMenuPopupEnabled(const Window& w, int barIndex, int position) {
    const MenuEntry* e = popupAt(const_cast<Window&>(w), barIndex, position);
    return e && e->enabled;
}

int menuBarIndex(const Window& w, std::string_view text) {
    // The comparison is exact, case included, unlike the look-up of templates by name.
    for (std::size_t i = 0; i < w.menu.size(); ++i)
        if (w.menu[i].text == text) return static_cast<int>(i);
    return -1;
}

bool loadAccelerators(Window& w, std::string_view tableName) {
    // An unknown name also removes the table that was loaded before.
    w.accelerators = findAccelerators(tableName);
    return w.accelerators != nullptr;
}

// --- Message boxes, beep, file dialogs, painting -------------------------------------------

int messageBox(Window* owner, std::string_view text, std::string_view caption, Icon icon, Buttons buttons) {
    return currentBackend->messageBox(owner, text, caption, icon, buttons);
}

void beep() { currentBackend->beep(); }

std::optional<std::string> fileDialog(Window* owner, const FileDialogRequest& request) {
    return currentBackend->fileDialog(owner, request);
}

void paint(Window& w, int id, std::span<const PaintOp> ops) {
    Control* c = w.find(id);
    if (!c) return;
    currentBackend->paint(w, *c, ops);
}

Rect formatRect(const Window& w, int id) {
    const Control* c = w.find(id);
    if (!c) return {};
    return currentBackend->formatRect(w, *c);
}

TextExtent textExtent(const Window& w, int controlId, std::string_view text) {
    const Control* c = w.find(controlId);
    if (!c) return {};
    return currentBackend->textExtent(w, *c, text);
}

// --- Clock --------------------------------------------------------------------------------

std::uint32_t currentTimeMs() {
    if (clockOverride) return clockOverride();
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the value wraps after about 49.7 days. Unsigned
    // subtraction still works across the wrap: from 4294967290 to 10 gives 16.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void setClock(std::function<std::uint32_t()> clock) { clockOverride = std::move(clock); }

bool clockIsReal() { return !clockOverride; }

// --- User actions -------------------------------------------------------------------------

namespace user {

namespace {
void takeFocus(Window& w, int id) {
    // Reports real moves only, unlike setFocus. The procedure gets no event for a focus change.
    if (w.focus == id) return;
    w.focus = id;
    currentBackend->focusChanged(w);
}

// The procedure may destroy w during this call, so the actions make it their last step or check
// that the window is alive.
void command(Window& w, int id, Notify code) { sendEvent(w, Event{EventType::Command, id, code}); }

std::size_t indexIn(const Window& w, const Control& c) {
    // Works by address, so c must be an element of this window's own vector and not a copy.
    return static_cast<std::size_t>(&c - w.controls().data());
}

struct Range {
    std::size_t first, last;  // [first, last)
};

// The group that holds index i: it starts at a control marked as group start and runs up to
// the next one.
Range groupOf(const std::vector<Control>& cs, std::size_t i) {
    std::size_t first = i;
    while (first > 0 && !(cs[first].style & style::group)) --first;
    // Starts behind i so that a mark on i itself isn't taken for the end. With marks at 0 and 3,
    // index 2 gives [0, 3). Controls before the first mark form a group from 0.
    std::size_t last = i + 1;
    while (last < cs.size() && !(cs[last].style & style::group)) ++last;
    return Range{first, last};
}

// Clears the other radio buttons of the group that holds index i.
void clearGroupOf(Window& w, std::size_t i) {
    auto& cs = w.controls();
    const Range g = groupOf(cs, i);
    for (std::size_t k = g.first; k < g.last; ++k)
        if (k != i && cs[k].kind == ControlKind::RadioButton && cs[k].checked) {
            cs[k].checked = false;
            changed(w, cs[k], Change::Checked);
        }
}

// A radio group is one Tab stop: its checked button, or its first one when none is checked
// (of those the user can reach). Every other control that takes the focus is a stop of its own.
bool isTabStop(const std::vector<Control>& cs, std::size_t i) {
    if (!focusable(cs[i])) return false;
    if (cs[i].kind != ControlKind::RadioButton) return true;
    const Range g = groupOf(cs, i);
    std::optional<std::size_t> first;
    for (std::size_t k = g.first; k < g.last; ++k) {
        if (cs[k].kind != ControlKind::RadioButton || !focusable(cs[k])) continue;
        // The first reachable checked button decides for the whole group. With B checked among A,
        // B and C, only B is a stop. A checked button that is hidden or disabled was passed over
        // above, so the group can still be reached.
        if (cs[k].checked) return k == i;
        if (!first) first = k;
    }
    return first == i;
}

// Tab (forward) and Shift+Tab through the stops in template order, wrapping around. Without a
// focus the cycle starts at its first (Tab) or last (Shift+Tab) stop.
bool cycleFocus(Window& w, bool forward) {
    const auto& cs = w.controls();
    const std::size_t n = cs.size();
    const Control* f = w.find(w.focus);
    // Without a focus, the start lies one step before the wanted end: forward from n - 1 the first
    // step gives 0, backward from 0 it gives n - 1. With no controls the loop doesn't run.
    const std::size_t at = f ? indexIn(w, *f) : (forward ? n - 1 : 0);
    for (std::size_t step = 1; step <= n; ++step) {
        // Adding n before subtracting keeps the unsigned value from going below zero: with 5
        // controls, 3 steps back from 1 gives (1 + 5 - 3) % 5 = 3. The last step returns to the
        // start, so a lone stop still counts as success.
        const std::size_t k = forward ? (at + step) % n : (at + n - step) % n;
        if (!isTabStop(cs, k)) continue;
        takeFocus(w, cs[k].id);
        return true;
    }
    return false;
}

bool isArrow(Key k) { return k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down; }

// An arrow key on a radio button checks the next or previous button of its group that the
// user can reach, wrapping around, as a click on it does.
bool moveInGroup(Window& w, bool forward) {
    const Control* f = w.find(w.focus);
    if (!f || f->kind != ControlKind::RadioButton) return false;
    const auto& cs = w.controls();
    const std::size_t i = indexIn(w, *f);
    const Range g = groupOf(cs, i);
    const std::size_t size = g.last - g.first;
    for (std::size_t step = 1; step <= size; ++step) {
        // Counts inside the group and wraps there. For a group at 4 to 6 with the focus on 6,
        // forward gives 4 + (2 + 1) % 3 = 4 and backward gives 4 + (2 + 2) % 3 = 5.
        const std::size_t k = g.first + (i - g.first + (forward ? step : size - step)) % size;
        if (cs[k].kind != ControlKind::RadioButton || !usable(&cs[k])) continue;
        if (k == i && cs[k].checked) return true;  // no other button to go to
        return click(w, cs[k].id);
    }
    // The key counts as used even when no button of the group can be reached.
    return true;
}

bool accelerator(Window& w, Key k) {
    if (!w.accelerators) return false;
    for (const Accelerator& a : w.accelerators->entries) {
        if (a.key != k) continue;
        bool found = false;
        const bool reachable = commandReachable(w.menu, a.command, found);
        // A command whose menu item is disabled is refused, but one that is in no menu is sent all
        // the same. The first entry for the key decides; later ones aren't tried.
        if (found && !reachable) return false;
        command(w, a.command, Notify::None);
        return true;
    }
    return false;
}

bool dialogKey(Window& w, Key k) {
    switch (k) {
    case Key::Escape:
        command(w, idCancel, Notify::None);
        return true;
    case Key::Enter: {
        const Control* f = w.find(w.focus);
        // A focused button takes Enter ahead of the default button.
        if (f && (f->kind == ControlKind::Button || f->kind == ControlKind::DefaultButton) && usable(f))
            return click(w, f->id);
        // Only the first default button counts. If it is disabled or hidden, Enter does nothing;
        // idOk is sent only when the dialog has no default button at all.
        for (const Control& c : w.controls())
            if (c.kind == ControlKind::DefaultButton) return usable(&c) && click(w, c.id);
        command(w, idOk, Notify::None);
        return true;
    }
    case Key::Tab:
        return cycleFocus(w, true);
    case Key::ShiftTab:
        return cycleFocus(w, false);
    default:
        return false;
    }
}
}  // namespace

bool click(Window& w, int id) {
    Control* c = w.find(id);
    if (!usable(c)) return false;
    switch (c->kind) {
    case ControlKind::RadioButton: {
        const std::size_t i = indexIn(w, *c);
        if (!c->checked) {
            c->checked = true;
            changed(w, *c, Change::Checked);
        }
        // Runs even if the button was checked already, because setChecked touches a single button
        // and can leave two of a group checked.
        clearGroupOf(w, i);
        break;
    }
    case ControlKind::CheckBox:
        c->checked = !c->checked;
        changed(w, *c, Change::Checked);
        break;
    case ControlKind::Button:
    case ControlKind::DefaultButton:
        break;
    default:
        return false;
    }
    // State and focus are settled before the event, so the procedure reads the new values when it
    // handles Clicked.
    takeFocus(w, id);
    command(w, id, Notify::Clicked);
    return true;
}

bool select(Window& w, int id, int index) {
    Control* c = w.find(id);
    if (!usable(c) || !hasItems(*c) || index < 0 || index >= static_cast<int>(c->items.size())) return false;
    takeFocus(w, id);
    // Choosing the item that is already selected still reports SelChange.
    c->selection = index;
    changed(w, *c, Change::Selection);
    command(w, id, Notify::SelChange);
    return true;
}

bool doubleClick(Window& w, int id, int index) {
    Control* c = w.find(id);
    if (!usable(c) || c->kind != ControlKind::ListBox) return false;
    if (!select(w, id, index)) return false;
    if (isWindowAlive(&w)) command(w, id, Notify::DblClick);
    return true;
}

bool setText(Window& w, int id, std::string_view text) {
    Control* c = w.find(id);
    if (!usable(c) || c->kind != ControlKind::Edit || c->readOnly) return false;
    takeFocus(w, id);
    // The limit counts bytes: with a limit of 8, "ABCDEFGHIJ" is stored as "ABCDEFGH".
    if (c->limit > 0 && text.size() > static_cast<std::size_t>(c->limit)) text = text.substr(0, c->limit);
    c->text = std::string(text);
    changed(w, *c, Change::Text);
    command(w, id, Notify::EditChange);
    return true;
}

bool focus(Window& w, int id) {
    Control* c = w.find(id);
    if (!c || !focusable(*c)) return false;
    takeFocus(w, id);
    return true;
}

bool menuCommand(Window& w, int commandId) {
    bool found = false;
    // A missing command and a disabled one are refused alike, unlike in the accelerator search.
    if (!commandReachable(w.menu, commandId, found)) return false;
    command(w, commandId, Notify::None);
    return true;
}

bool key(Window& w, Key k) {
    // Accelerators come first, so a table entry for an arrow key takes it away from the radio
    // buttons when its command can be sent. Enter, Escape and Tab have no built-in meaning in the
    // main window.
    if (w.mainWindow && accelerator(w, k)) return true;
    if (isArrow(k)) return moveInGroup(w, k == Key::Right || k == Key::Down);
    if (w.mainWindow) return false;
    return dialogKey(w, k);
}

bool close(Window& w) {
    if (w.mainWindow) {
        // Nothing is destroyed here; the procedure decides what Close leads to, and true is
        // returned whatever it answers.
        sendEvent(w, Event{EventType::Close});
        return true;
    }
    // A dialog gets the same command as for Escape, whether or not it has a control with that id.
    command(w, idCancel, Notify::None);
    return true;
}

}  // namespace user
}  // namespace ui
