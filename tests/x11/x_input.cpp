// The real-window tests' input through XTest, and the close request of a window manager.
#include "x11/x_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vorn::testing {

// dpy is null when XOpenDisplay failed. Only usable() and the destructor check for that, so a
// caller asks usable() before giving any input.
struct XInput::Connection {
    Display* dpy;
};

namespace {

KeySym symOf(XInput::Key k) {
    switch (k) {
    case XInput::Key::Escape:
        return XK_Escape;
    case XInput::Key::Space:
        return XK_space;
    case XInput::Key::Return:
        return XK_Return;
    case XInput::Key::Tab:
        return XK_Tab;
    case XInput::Key::F2:
        return XK_F2;
    }
    return NoSymbol;
}

}  // namespace

XInput::XInput(const std::string& display) : x_(new Connection{XOpenDisplay(display.c_str())}) {}

// Defined here, where Connection is complete, because unique_ptr needs the full type to delete it.
XInput::~XInput() {
    if (x_->dpy) XCloseDisplay(x_->dpy);
}

bool XInput::usable() const {
    int event = 0, error = 0, major = 0, minor = 0;
    return x_->dpy && XTestQueryExtension(x_->dpy, &event, &error, &major, &minor);
}

// Each ends with XSync: when it returns, the server has made the events and sent them on.
void XInput::click(int x, int y) {
    // Screen -1 means the one the pointer is on. The motion goes first because a fake button event
    // carries no position of its own.
    XTestFakeMotionEvent(x_->dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(x_->dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(x_->dpy, 1, False, CurrentTime);
    XSync(x_->dpy, False);
}

void XInput::key(Key k) {
    // XTest takes keycodes, not symbols, so the symbol is looked up in the keyboard mapping.
    const KeyCode code = XKeysymToKeycode(x_->dpy, symOf(k));
    XTestFakeKeyEvent(x_->dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(x_->dpy, code, False, CurrentTime);
    XSync(x_->dpy, False);
}

void XInput::typeText(const std::string& text) {
    for (char c : text) {
        // A letter or digit is its own keysym name: "x" gives XK_x. Other characters have longer
        // names, such as "space", so a blank in text would find no symbol.
        const KeyCode code = XKeysymToKeycode(x_->dpy, XStringToKeysym(std::string(1, c).c_str()));
        XTestFakeKeyEvent(x_->dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(x_->dpy, code, False, CurrentTime);
    }
    XSync(x_->dpy, False);
}

void XInput::moveWindow(unsigned long window, int x, int y) {
    XMoveWindow(x_->dpy, window, x, y);
    XSync(x_->dpy, False);
}

void XInput::closeBox(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(x_->dpy, "WM_PROTOCOLS", False);
    // Format 32 makes the data five longs, filled through data.l.
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x_->dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window.
    XSendEvent(x_->dpy, window, False, NoEventMask, &e);
    XSync(x_->dpy, False);
}

}  // namespace vorn::testing
