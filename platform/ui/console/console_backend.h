// The console backend: controls are plain state as in the headless backend, message boxes are
// recorded, nothing is drawn but the progress line and the echoed edit (platform/ui/console.h).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/console.h"

namespace ui::console {

class ConsoleBackend final : public Backend {
public:
    explicit ConsoleBackend(Settings settings) : settings_(std::move(settings)) {}

    std::vector<Message> messages;
    std::vector<std::string> programErrors;

    void onDialog(std::string templateName, std::function<void(Window&)> action);
    void setTimeLimit(std::uint32_t limitMs);
    bool timeLimitReached() const;
    void onEveryPump(std::function<void()> action) { everyPump_.push_back(std::move(action)); }

    void windowCreated(Window&) override {}
    void windowShown(Window&) override {}
    void windowDestroyed(Window& w) override;
    void captionChanged(Window&) override {}
    void controlChanged(Window& w, Control& c, Change what) override;
    void focusChanged(Window&) override {}
    void menuChanged(Window&) override {}
    void statusChanged(Window&, int) override {}
    // Tables, resizing and timers belong to windows a command-line run never shows: a timer
    // set there never fires.
    void rowsChanged(Window&, Control&, int, int) override {}
    void windowResized(Window&) override {}
    void timerChanged(Window&, int) override {}
    void runModalLoop(Window& w) override;
    void runMainLoop() override { drainPostedEvents(); }
    void pump() override;
    void wake() override {}
    // Nothing is drawn while the program waits: a terminal shows no cursor of the program's.
    // Echoed text waiting to be written is written then.
    void busyChanged(bool) override {}
    void refreshWhileBusy() override { flushEcho(); }
    void paintNow(Window&) override {}
    int messageBox(Window* owner, std::string_view text, std::string_view caption, Icon icon, Buttons buttons,
                   std::string_view detail) override;
    void beep() override {}
    std::optional<std::string> fileDialog(Window* owner, const FileDialogRequest& request) override;
    std::string fileNameText(const std::string& path) override { return path; }
    void paint(Window&, Control&, std::span<const PaintOp>) override {}
    Rect formatRect(const Window& w, const Control& c) override;
    TextExtent textExtent(const Window& w, const Control& c, std::string_view text) override;
    // A command-line run has no clipboard of its own to fill.
    void setClipboard(std::string_view) override {}

private:
    void workGoesOn();
    void drawProgress(Window& w);
    void echoText(const Window& w, const Control& c);
    void flushEcho();
    void pressStopButton();

    Settings settings_;
    std::map<std::string, std::deque<std::function<void(Window&)>>> actions_;  // key: lower-case name
    std::vector<std::function<void()>> everyPump_;
    bool timeLimited_ = false;
    std::uint32_t limitStart_ = 0;
    std::uint32_t limitMs_ = 0;
    const Window* progressDrawn_ = nullptr;        // the progress dialog the line shows
    std::map<const Window*, std::size_t> echoed_;  // characters of the echoed edit written
    bool echoPending_ = false;                     // echoed text not yet flushed to echoOut
    std::uint32_t echoFlushedAt_ = 0;
};

}  // namespace ui::console
