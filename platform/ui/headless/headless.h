// The scripted backend: controls are plain state, a scripted user answers message boxes and
// file dialogs, acts when a dialog opens and at the n-th pump, and every message box is
// recorded in order. What a script leaves unanswered fails with ScriptError instead of hanging.
// Timers run on the model's clock (currentTimeMs): each pump (pumpMessages, and a turn of the
// main loop) delivers every timer whose period has passed since it was set or last fired, once,
// after the script's actions due at that pump. A test replaces the clock (setClock), moves it on
// and pumps, and so fires exactly the timers it means to.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/headless/scripted_file_dialog.h"

namespace ui {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct MessageRecord {
    std::string text;
    std::string caption;
    Icon icon;
    Buttons buttons;
    int answer;
    std::string detail;
};

struct FileDialogRecord {
    FileDialogRequest request;
    std::optional<std::string> chosen;
    // The description box when the dialog ended; for a queued answer, what the selection hook
    // shows for the chosen file.
    std::string description;
};

class HeadlessBackend final : public Backend {
public:
    using DialogAction = std::function<void(Window&)>;
    using FileDialogAction = std::function<void(ScriptedFileDialog&)>;

    HeadlessBackend();
    ~HeadlessBackend() override;

    // The scripted user. Dialog actions are used once, in the order given per template name
    // (matched without regard to case); an action for a modal dialog that does not end it is a
    // script error ("left open").
    void onDialog(std::string templateName, DialogAction action);
    void answer(int button);                      // next message box that asks
    void chooseFile(std::optional<std::string>);  // next file dialog; nullopt = Cancel
    // The next file dialog that opens runs the action while it is open, before any file queued
    // by chooseFile; the action must end it (a dialog left open is a script error).
    void onFileDialog(FileDialogAction action);
    void onPump(int n, std::function<void()> action);  // at the n-th pump from now (1 = next)
    // Runs after every pump, once the actions due at it have run; nullptr for none.
    std::function<void()> afterPump;

    std::vector<MessageRecord> messages;  // every message box, in order
    std::vector<FileDialogRecord> fileDialogs;
    int beeps = 0;
    int pumps = 0;
    std::string clipboard;  // the last text put on the clipboard
    // Every change of what the user sees: a window shown or gone, a caption, a control, the
    // focus, a menu, the status bar, a painting, a message box, a file dialog, a beep. (Busy
    // state and repaints are not changes.)
    int changes = 0;
    bool busy = false;                    // a BusyScope is alive
    int busyRefreshes = 0;                // refreshWhileBusy calls
    std::vector<std::string> paintedNow;  // template names of the windows paintNow painted, in order

    // Forgets the script, the records and every window.
    void reset();
    // Unused script parts (a test may require that everything queued was used).
    std::size_t pendingAnswers() const { return answers_.size(); }
    std::size_t pendingFiles() const { return files_.size(); }
    std::size_t pendingFileDialogActions() const { return fileDialogActions_.size(); }
    std::size_t pendingDialogActions() const;
    std::size_t pendingPumpActions() const { return pumpActions_.size(); }

    // The ops of the last paint onto that control; none once its text has changed since, as a
    // painting lasts only until then, and none after its window is destroyed.
    std::vector<PaintOp> lastPainting(const Window& w, int controlId) const;

    void windowCreated(Window&) override { ++changes; }
    void windowShown(Window& w) override;
    void windowDestroyed(Window& w) override;
    void captionChanged(Window&) override { ++changes; }
    void controlChanged(Window& w, Control& c, Change what) override;
    void focusChanged(Window&) override { ++changes; }
    void menuChanged(Window&) override { ++changes; }
    void statusChanged(Window&, int) override { ++changes; }
    void rowsChanged(Window&, Control&, int, int) override { ++changes; }
    void windowResized(Window&) override { ++changes; }
    void timerChanged(Window&, int) override {}
    void runModalLoop(Window& w) override;
    void runMainLoop() override;
    void pump() override;
    void wake() override {}
    void busyChanged(bool on) override { busy = on; }
    void refreshWhileBusy() override { ++busyRefreshes; }
    void paintNow(Window& w) override { paintedNow.push_back(w.templateName); }
    int messageBox(Window* owner, std::string_view text, std::string_view caption, Icon icon, Buttons buttons,
                   std::string_view detail) override;
    void beep() override {
        ++beeps;
        ++changes;
    }
    std::optional<std::string> fileDialog(Window* owner, const FileDialogRequest& request) override;
    std::string fileNameText(const std::string& path) override { return path; }
    void paint(Window& w, Control& c, std::span<const PaintOp> ops) override;
    // The control's place now (controlPlace), less a pixel of border on each side.
    Rect formatRect(const Window& w, const Control& c) override;
    // Every character is as wide as the fixed base unit, every line as high.
    TextExtent textExtent(const Window& w, const Control& c, std::string_view text) override;
    void setClipboard(std::string_view text) override { clipboard = std::string(text); }

private:
    std::optional<DialogAction> takeAction(const std::string& name);
    std::optional<std::string> runScriptedFileDialog(Window* owner, const FileDialogRequest& request);

    std::map<std::string, std::deque<DialogAction>> actions_;  // key: lower-case name
    std::deque<int> answers_;
    std::deque<std::optional<std::string>> files_;
    std::deque<FileDialogAction> fileDialogActions_;
    std::multimap<int, std::function<void()>> pumpActions_;                   // key: absolute pump number
    std::map<const Window*, std::map<int, std::vector<PaintOp>>> paintings_;  // by window, control id
};

// The process-wide headless backend, installed on first use (tests and the scenario runner).
HeadlessBackend& headless();

}  // namespace ui
