// What a backend (the scripted headless one, Qt's, vornlink's console) does for the shared window
// model. Only platform/ui and its
// backends include this header.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/ui/ui.h"

namespace ui {

enum class Change : std::uint8_t {
    Text,
    Enabled,
    Visible,
    Checked,
    Limit,
    ReadOnly,
    Items,
    Selection,
    Progress,
    Columns,  // a table's columns
    Rows      // a table's row count
};

class Backend {
public:
    virtual ~Backend() = default;

    // Model -> view.
    virtual void windowCreated(Window& w) = 0;  // build the view (not yet shown)
    virtual void windowShown(Window& w) = 0;
    virtual void windowDestroyed(Window& w) = 0;
    virtual void captionChanged(Window& w) = 0;
    virtual void controlChanged(Window& w, Control& c, Change what) = 0;
    virtual void focusChanged(Window& w) = 0;
    virtual void menuChanged(Window& w) = 0;
    // The status bar's field shows its new text (the bar appears with the first one).
    virtual void statusChanged(Window& w, int field) = 0;
    // The source of a table answers anew for rows first..last (within its row count).
    virtual void rowsChanged(Window& w, Control& c, int first, int last) = 0;
    // The window's size in the model changed (user::resize; the backend's own resizing too).
    virtual void windowResized(Window& w) = 0;
    // A timer of the window was set, restarted or killed: w.timers holds those that run.
    virtual void timerChanged(Window& w, int timerId) = 0;

    // Runs until w.ended is set (or the window is destroyed).
    virtual void runModalLoop(Window& w) = 0;
    // Runs until a quit is posted; posted events are delivered by the core, from
    // drainPostedEvents(), whenever wake() has asked for it.
    virtual void runMainLoop() = 0;
    // Handles every waiting input event once.
    virtual void pump() = 0;
    // Asks the loop to deliver posted events soon.
    virtual void wake() = 0;
    // The outermost BusyScope began (true) or ended (false).
    virtual void busyChanged(bool busy) = 0;
    // Shows what needs repainting; delivers no input, timer or posted event (ui.h).
    virtual void refreshWhileBusy() = 0;
    virtual void paintNow(Window& w) = 0;

    virtual int messageBox(Window* owner, std::string_view text, std::string_view caption, Icon icon,
                           Buttons buttons, std::string_view detail) = 0;
    virtual void beep() = 0;
    // Shows the dialog; a name the user gives goes through acceptFileName (file_dialog.h) before
    // the dialog takes it.
    virtual std::optional<std::string> fileDialog(Window* owner, const FileDialogRequest& request) = 0;
    // A file path as the text a message shows of it: paths hold the file system's bytes, while
    // the model's texts are shown one byte a character.
    virtual std::string fileNameText(const std::string& path) = 0;
    virtual void paint(Window& w, Control& c, std::span<const PaintOp> ops) = 0;
    virtual Rect formatRect(const Window& w, const Control& c) = 0;
    virtual TextExtent textExtent(const Window& w, const Control& c, std::string_view text) = 0;
    // Puts the text on the system's clipboard (setClipboardText).
    virtual void setClipboard(std::string_view text) = 0;
};

// The backend in use; the program and the tests set one before the first window.
void setBackend(Backend* backend);
Backend& backend();

// Delivers the queued events (called by backends from their loops).
void drainPostedEvents();
// Sends the Timer event of a running timer and counts its next period from now; nothing (false)
// while the window's procedure handles a Timer event, or when the timer or window is gone.
bool deliverTimer(Window& w, int timerId);
// For a backend that keeps time by the model's clock (currentTimeMs): delivers every timer
// whose period has passed since it was set or last fired, once.
void deliverDueTimers();
// Forgets every window, posted event and the quit flag (tests start from a clean slate).
void resetWindows();

}  // namespace ui
