// The window model's windows: their life from template to destruction, the event queue and the
// loops, and the message boxes and file dialogs that the backend runs over them.
#include <algorithm>
#include <deque>

#include "platform/ui/ui_internal.h"

namespace ui {

using namespace detail;

namespace {

// Held by pointer, so that a Window& stays valid when the vector grows.
std::vector<std::unique_ptr<Window>> windows;  // alive and destroyed-but-not-yet-freed
struct Posted {
    Window* window;
    Event event;
};
// The pointers may outlive their windows; drainPostedEvents checks each one before it is used.
std::deque<Posted> posted;
bool quit = false;
int quitCode = 0;
// How many procedure calls, modal runs and KeepWindows are active; windows are freed only at 0.
int dispatchDepth = 0;
Window* theMainWindow = nullptr;

// Windows destroyed from inside a procedure are freed once no procedure runs any more.
void collectDestroyed() {
    if (dispatchDepth != 0) return;
    std::erase_if(windows, [](const std::unique_ptr<Window>& w) { return w->destroyed; });
}

Window* makeWindow(std::string_view templateName, Window* owner, Procedure proc, std::intptr_t param,
                   WindowKind kind) {
    const DialogTemplate* t = findTemplate(templateName);
    if (!t) return nullptr;
    windows.push_back(std::make_unique<Window>(*t, owner, proc, param, kind));
    return windows.back().get();
}

// Sets the field directly instead of through takeFocus: the callers run this before windowCreated,
// so the backend finds the focus already in place.
void setInitialFocus(Window& w) {
    for (const Control& c : w.controls())
        if (focusable(c)) {
            w.focus = c.id;
            return;
        }
}

template <class W>
auto* findIn(W& controls, int id) {
    for (auto& c : controls)
        if (c.id == id) return &c;
    // The cast gives both returns the same type, as the deduced return type needs: Control* or
    // const Control*, after the constness of the list.
    return static_cast<decltype(&controls.front())>(nullptr);
}

}  // namespace

Window::Window(const DialogTemplate& t, Window* owner_, Procedure proc, std::intptr_t param_,
               WindowKind kind_)
    : templateName(t.name),
      caption(t.caption ? t.caption : ""),
      fontName(t.fontName ? t.fontName : ""),
      pointSize(t.pointSize),
      place{t.x, t.y, t.x + t.w, t.y + t.h},
      style(t.style),
      owner(owner_),
      procedure(proc),
      param(param_),
      kind(kind_) {
    // Templates give a corner and a size, the model keeps edges: x 10 and w 50 become left 10 and
    // right 60.
    for (const ControlTemplate& ct : t.controls) {
        Control c{ct.kind, ct.id, ct.text ? ct.text : "", Rect{ct.x, ct.y, ct.x + ct.w, ct.y + ct.h},
                  ct.style};
        c.visible = !(ct.style & style::hidden);
        c.enabled = !(ct.style & style::disabled);
        c.readOnly = (ct.style & style::readOnly) != 0;
        if (hasItems(c.kind)) c.text.clear();
        controls_.push_back(std::move(c));
    }
    if (t.menuName)
        if (const MenuTemplate* m = findMenu(t.menuName)) menu = buildMenu(m->bar);
}

Window::~Window() = default;

Control* Window::find(int id) { return findIn(controls_, id); }

const Control* Window::find(int id) const { return findIn(controls_, id); }

namespace detail {
Backend* currentBackend = nullptr;

KeepWindows::KeepWindows() { ++dispatchDepth; }

KeepWindows::~KeepWindows() {
    --dispatchDepth;
    // Windows destroyed during this object's life may have had no later chance to be freed.
    collectDestroyed();
}
}  // namespace detail

void setBackend(Backend* b) { currentBackend = b; }

Backend& backend() { return *currentBackend; }

// Unlike destroyWindow, this sends no Destroy event: the procedures do not run, only the backend
// is told.
void resetWindows() {
    for (auto& w : windows)
        if (!w->destroyed && currentBackend) {
            w->destroyed = true;
            w->timers.clear();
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
    // Events posted while these are handled go into the emptied queue and wait for the next drain,
    // so a procedure that posts to itself cannot keep this loop running.
    now.swap(posted);
    for (const Posted& p : now)
        if (isWindowAlive(p.window)) sendEvent(*p.window, p.event);
    collectDestroyed();
}

Window* createMainWindow(std::string_view templateName, Procedure proc) {
    Window* w = makeWindow(templateName, nullptr, proc, 0, WindowKind::main);
    if (!w) return nullptr;
    // Set before the Create event, so that the procedure can already ask for mainWindow().
    theMainWindow = w;
    currentBackend->windowCreated(*w);
    sendEvent(*w, Event{EventType::Create});
    if (w->destroyed) return nullptr;
    currentBackend->windowShown(*w);
    return w;
}

// Returns the result given to endDialog, or -1 when there is no such template.
int runModal(Window* owner, std::string_view templateName, Procedure proc, std::intptr_t param) {
    Window* w = makeWindow(templateName, owner, proc, param, WindowKind::modal);
    if (!w) return -1;
    setInitialFocus(*w);
    currentBackend->windowCreated(*w);
    ++dispatchDepth;  // keeps the window alive until this call returns
    sendEvent(*w, Event{EventType::Init, 0, Notify::None, param});
    // A procedure that ends or destroys the dialog during Init keeps it from being shown, and its
    // loop from running.
    if (!w->destroyed && !w->ended) {
        currentBackend->windowShown(*w);
        currentBackend->runModalLoop(*w);
    }
    const int result = w->result;
    // Does nothing if the procedure already destroyed the window; the raised depth keeps w
    // readable either way.
    destroyWindow(*w);
    --dispatchDepth;
    collectDestroyed();
    return result;
}

// Only records the result; the window lives on until runModal destroys it.
void endDialog(Window& dialog, int result) {
    dialog.result = result;
    dialog.ended = true;
}

Window* createModeless(Window* owner, std::string_view templateName, Procedure proc, std::intptr_t param) {
    Window* w = makeWindow(templateName, owner, proc, param, WindowKind::modeless);
    if (!w) return nullptr;
    setInitialFocus(*w);
    currentBackend->windowCreated(*w);
    sendEvent(*w, Event{EventType::Init, 0, Notify::None, param});
    if (w->destroyed) return nullptr;
    currentBackend->windowShown(*w);
    return w;
}

// The procedure gets Destroy while the window still counts as alive; only then is it marked and
// the backend told. At depth 0 the window is freed before this returns, so the caller must not use
// the reference afterwards.
void destroyWindow(Window& w) {
    if (w.destroyed) return;
    ++dispatchDepth;
    if (w.procedure) w.procedure(w, Event{EventType::Destroy});
    w.destroyed = true;
    w.timers.clear();  // the backend stops its own with the window's view
    currentBackend->windowDestroyed(w);
    if (theMainWindow == &w) theMainWindow = nullptr;
    --dispatchDepth;
    collectDestroyed();
}

// Compares addresses only and never reads through w, so it can be asked about a window that has
// been freed.
bool isWindowAlive(const Window* w) {
    if (!w) return false;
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
    // A procedure that destroys its own window runs at depth 1; destroyWindow goes to 2 and back
    // to 1, freeing nothing, and the window goes here at 0. So w may be gone after this line.
    collectDestroyed();
    return handled;
}

void postEvent(Window& w, const Event& e) {
    posted.push_back(Posted{&w, e});
    if (currentBackend) currentBackend->wake();
}

// The request stays set until resetWindows; a second call replaces the code.
void postQuit(int code) {
    quit = true;
    quitCode = code;
    if (currentBackend) currentBackend->wake();
}

bool quitPosted() { return quit; }
int exitCode() { return quitCode; }

void pumpMessages() {
    currentBackend->pump();
    // Drained after the pump, so that what the backend's events posted is delivered in the same
    // call.
    drainPostedEvents();
}

int runMainLoop() {
    // Drained first: a quit requested before the loop, or by one of these events, skips the
    // backend's loop altogether.
    drainPostedEvents();
    if (!quit) currentBackend->runMainLoop();
    return quitCode;
}

int messageBox(Window* owner, std::string_view text, std::string_view caption, Icon icon, Buttons buttons,
               std::string_view detail) {
    return currentBackend->messageBox(owner, text, caption, icon, buttons, detail);
}

void beep() { currentBackend->beep(); }

std::optional<std::string> fileDialog(Window* owner, const FileDialogRequest& request) {
    return currentBackend->fileDialog(owner, request);
}

}  // namespace ui
