// What the files of the Qt backend share: the view of a window (its widgets beside the model's
// controls), the backend's own state, and the helpers each file offers the others. Only
// platform/ui/qt includes this header.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/dialog_units.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/qt/qt_widgets.h"

class QAction;
class QDialog;
class QKeyEvent;
class QLabel;
class QMenuBar;
class QStatusBar;
class QWidget;

namespace ui::qt {

// Model-to-view updates run inside this guard so that the signals they cause are not taken for
// user input.
extern int syncDepth;
struct Syncing {
    Syncing() { ++syncDepth; }
    ~Syncing() { --syncDepth; }
    Syncing(const Syncing&) = delete;
    Syncing& operator=(const Syncing&) = delete;
};

class TableModel;

struct ControlView {
    QWidget* widget = nullptr;
    PaintOverlay* overlay = nullptr;
    TableModel* table = nullptr;  // a table's rows as its view has them
    std::string shown;            // multi-line panes: the model text as last shown
    bool dirty = false;           // panes: a text change, tables: rows added, wait for the next flush
};

struct MenuNode {
    QAction* action = nullptr;
    std::vector<MenuNode> items;
};

// Owned by the top-level widget, so that it lives exactly as long as the widgets that use it.
class WindowView final : public QObject {
public:
    WindowView(Window& w, QWidget* topWidget) : QObject(topWidget), window(&w), top(topWidget) {}

    Window* window;
    QWidget* top;
    QWidget* client = nullptr;  // the area the controls are placed in
    QMenuBar* bar = nullptr;
    QStatusBar* status = nullptr;       // made with the first status text
    std::vector<QLabel*> statusFields;  // parallel to window->statusFields
    std::vector<ControlView> controls;  // parallel to window->controls()
    std::vector<MenuNode> menu;         // parallel to window->menu
    BaseUnits base{};
    bool dead = false;
    // A resizable window: its client area at the template's size, how much larger it is now, and
    // whether the model is being told of a size the user gave it.
    QSize templateClient;
    QSize growth{0, 0};
    bool sizing = false;
    std::unordered_map<int, QTimer*> timers;  // by timer id
};

// --- The window view (qt_window_view.cpp) ---

WindowView* viewOf(const Window& w);
std::size_t indexOf(const Window& w, const Control& c);
// Builds the widgets of a window from the model, hidden; the view is owned by the top widget.
WindowView* buildView(Window& w);
void showFocus(WindowView& v);
// Qt reads "[*]" in a window title as the modified mark; doubled it is shown as written.
QString titleText(std::string_view text);

// --- Layout from dialog units (qt_layout.cpp) ---

QFont templateFont(const Window& w);
BaseUnits baseUnitsOf(const QFont& f);
QRect pixelsOf(const Rect& r, BaseUnits b);
// Frames and group boxes surround other controls without being their parents.
bool surrounds(ControlKind k);
// A control's place in pixels now: its template place, grown with a resizable window.
QRect placeNow(const WindowView& v, const Control& c);
void placeControl(WindowView& v, std::size_t index);

// --- Resizable windows (qt_resize.cpp) ---

bool resizable(const Window& w);
// Lets the user resize the window from its template's client size upwards; every resize places
// the controls anew and tells the model the size.
void makeResizable(WindowView& v, QSize templateClient, int menuHeight);
// The status bar made the window this much higher.
void addHeightBelow(WindowView& v, int height);

// --- Input (qt_input.cpp) ---

// Runs one user action against the model unless the view is gone or the change came from the
// model itself, then ends the modal loops the action finished.
void act(WindowView* v, const std::function<void(Window&)>& f);
// Reports to the model the focus the user gives the control's widget.
void watchFocus(WindowView* v, int id, QWidget* widget);
// Gives the arrow keys pressed on a radio button to the model (its group rule).
void watchArrows(WindowView* v, QWidget* radio);
// The key of the window's accelerators that the key event is, if any.
std::optional<Key> windowAccelerator(const WindowView* v, const QKeyEvent& e);
// The filter that gives the main window's accelerator keys to the model.
std::unique_ptr<QObject> makeAcceleratorFilter(WindowView* v);
// The top-level widget of a window (main window or dialog) with its view; a dialog's widget is
// owned by ownerTop's.
WindowView* makeTopWidget(Window& w, QWidget* ownerTop);
// The view of one of this backend's dialog widgets; nullptr for any other dialog.
WindowView* dialogView(QDialog* dialog);

// --- The control widgets (qt_controls.cpp) ---

QWidget* makeControl(WindowView& v, std::size_t index);
// Shows the text of one control; a multi-line pane's text waits for the next flush.
void showText(WindowView& v, ControlView& cv, const Control& c);
void showPaneText(ControlView& cv, const Control& c);
void showItems(QWidget* widget, const Control& c);
void showSelection(QWidget* widget, const Control& c);
void showReadOnly(QWidget* edit, bool readOnly);
void showProgress(QWidget* bar, const Control& c);
int lineEditMaxLength(const Control& c);

// --- Tables (qt_table.cpp) ---

QWidget* makeTable(WindowView& v, std::size_t index);
// Shows a table's new columns, row count or selection.
void showTableChange(WindowView& v, ControlView& cv, const Control& c, Change what);
// Shows the rows added since the last flush (the flush coalesces them).
void showAppendedRows(ControlView& cv);

// --- Menus (qt_menus.cpp) ---

void buildMenu(WindowView& v, QWidget* into, const std::vector<MenuEntry>& entries,
               std::vector<MenuNode>& nodes);
void showMenuStates(const std::vector<MenuEntry>& entries, std::vector<MenuNode>& nodes);

}  // namespace ui::qt

namespace ui {

struct QtBackend::Impl {
    Impl();

    struct ModalFrame {
        Window* window;
        QEventLoop* loop;
    };
    std::vector<ModalFrame> modalLoops;
    std::unordered_map<const Window*, QPointer<qt::WindowView>> views;
    std::vector<QPointer<qt::WindowView>> dirtyViews;  // views with multi-line text still to show
    bool flushScheduled = false;
    bool flushNow = false;       // a pane that is not fixed-pitch waits: shown on the next pump
    QElapsedTimer pendingSince;  // since the oldest multi-line text change not yet shown
    QTimer flushTimer;           // shows the changes waiting now when their frame is due
    bool wakeScheduled = false;
    int holding = 0;        // a refresh runs: user input and the program's posted events wait
    bool wakeHeld = false;  // a wake-up came meanwhile; it is scheduled again when the refresh ends
    std::unique_ptr<QObject> acceleratorFilter;
    QMetaObject::Connection aboutToBlock;

    // Ends every modal loop whose dialog has ended or gone.
    void endFinishedLoops() {
        for (const ModalFrame& frame : modalLoops)
            if (frame.window->ended || frame.window->destroyed) frame.loop->exit();
    }

    // A fixed-pitch pane (a monitor's, typed into on every pass) is shown at the screen's pace;
    // any other multi-line edit on the next pump or event-loop turn.
    void scheduleFlush(qt::WindowView* v, bool paced);
    void flush();
    // Flushes when a frame's time has passed since the oldest change not yet shown, or when a
    // pane that is not paced waits; a timer does it otherwise.
    void flushWhenDue();
    // Starts flushTimer for the changes waiting now; a shot still pending is replaced.
    void armFlushTimer();
    // Delivers the program's posted events soon (the backend's wake-up).
    void scheduleWake();
    // Shows what waits to be shown and painted, delivering nothing the program would see
    // (qt_busy.cpp).
    void refresh();
    // Refreshes until the window just shown is on the screen (bounded): its place and size are
    // then those the window system gave it.
    void awaitExposed(const QPointer<qt::WindowView>& v);

    static Impl* current();
};

}  // namespace ui
