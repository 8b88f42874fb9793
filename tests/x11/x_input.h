// Input as the window system gives it: pointer and key events made in the X server by its XTest
// extension, and the close request a window manager sends when the user clicks a close box.
// A connection of its own, so that a thread other than the program's can give input while the
// program waits. Xlib's macros stay inside x_input.cpp.
#pragma once

#include <memory>
#include <string>

namespace vorn::testing {

class XInput {
public:
    enum class Key { Escape, Space, Return, Tab, F2 };

    explicit XInput(const std::string& display);
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Connected, and the server has the XTest extension.
    bool usable() const;
    // A click of the first button at a point of the screen.
    void click(int x, int y);
    // A key pressed and released, to the window with the keyboard focus.
    void key(Key k);
    // Each character of text pressed and released (letters and digits).
    void typeText(const std::string& text);
    // Moves a top-level window as a window manager would; the program hears of it after every
    // input made before.
    void moveWindow(unsigned long window, int x, int y);
    // What a window manager sends for the close box: WM_PROTOCOLS with WM_DELETE_WINDOW.
    void closeBox(unsigned long window);

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
};

}  // namespace vorn::testing
