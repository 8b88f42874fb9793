// The Qt Widgets backend: one widget per control, placed in pixels from the template's dialog
// units with the base units of the template's font. It shows the shared window model and turns
// what the user does into the user actions of platform/ui/ui.h.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/backend.h"
#include "platform/ui/dialog_units.h"

class QApplication;
class QColor;
class QIcon;
class QMenuBar;
class QStatusBar;
class QWidget;

namespace ui {

class QtBackend final : public Backend {
public:
    QtBackend();
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    void windowCreated(Window& w) override;
    void windowShown(Window& w) override;
    void windowDestroyed(Window& w) override;
    void captionChanged(Window& w) override;
    void controlChanged(Window& w, Control& c, Change what) override;
    void focusChanged(Window& w) override;
    void menuChanged(Window& w) override;
    void statusChanged(Window& w, int field) override;
    void rowsChanged(Window& w, Control& c, int first, int last) override;
    void windowResized(Window& w) override;
    void timerChanged(Window& w, int timerId) override;
    void runModalLoop(Window& w) override;
    void runMainLoop() override;
    void pump() override;
    void wake() override;
    void busyChanged(bool busy) override;
    void refreshWhileBusy() override;
    void paintNow(Window& w) override;
    int messageBox(Window* owner, std::string_view text, std::string_view caption, Icon icon, Buttons buttons,
                   std::string_view detail) override;
    void beep() override;
    std::optional<std::string> fileDialog(Window* owner, const FileDialogRequest& request) override;
    std::string fileNameText(const std::string& path) override;
    void paint(Window& w, Control& c, std::span<const PaintOp> ops) override;
    Rect formatRect(const Window& w, const Control& c) override;
    TextExtent textExtent(const Window& w, const Control& c, std::string_view text) override;
    void setClipboard(std::string_view text) override;

    // The top-level widget of a window (nullptr when it has none), the widget of one control
    // (by id: the first with that id), the main window's menu bar and status bar (nullptr
    // until its first text) and the window's base units.
    static QWidget* windowWidget(const Window& w);
    static QWidget* controlWidget(const Window& w, int id);
    static QWidget* controlWidget(const Window& w, const Control& c);
    static QMenuBar* menuBar(const Window& w);
    static QStatusBar* statusBar(const Window& w);
    static BaseUnits baseUnits(const Window& w);

    // Shows every coalesced text change now (also done on each pump and event-loop turn).
    void flushPending();

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// Application-wide set-up shared by the program and the GUI tests: the style, the template fonts
// mapped to Liberation Sans, the program icon and no quit when the last window closes.
void prepareApplication(QApplication& app);

// The program icon, resource "Tamsel", drawn in code.
QIcon programIcon();
// The menu bar's extension arrow (right when horizontal, else down), drawn in the colour.
QIcon extensionIcon(bool horizontal, const QColor& colour);

// Writes a picture of the window (menu bar included) to a PNG file; false when it cannot.
bool saveScreenshot(Window& w, const std::string& path);

}  // namespace ui
