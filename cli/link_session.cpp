#include "cli/link_session.h"

#include <cctype>

#include "cli/output.h"
#include "document/frame_image.h"
#include "link/connection.h"
#include "platform/comm/comm.h"
#include "platform/ui/console.h"
#include "resources/monitor_dialog_ids.h"
#include "resources/progress_dialog_ids.h"

namespace vorn::cli {
namespace {

std::optional<int> comIndex(const std::string& port) {
    if (port.size() != 4 || port[3] < '1' || port[3] > '4') return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(port[i])) != "COM"[i]) return std::nullopt;
    return port[3] - '1';
}

ui::console::Settings consoleSettings(const Invocation& inv, const Streams& s) {
    ui::console::Settings c;
    c.progressState = {"WORKINGSTATE", progressdialog::stateText};
    c.progressRate = {"WORKINGSTATE", progressdialog::rateText};
    c.progressLine = s.errIsTerminal && !inv.quiet;
    c.progressOut = s.err;
    c.stopButtons = {{"WORKINGSTATE", progressdialog::cancelButton}, {"MONITOR2", monitordialog::stopButton}};
    if (byteRowsShown(inv)) c.echo = {"MONITOR2", monitordialog::pane};
    c.echoOut = s.out;
    if (s.outIsTerminal) c.echoShown = [](std::string_view t) { return visibleBytes(t, true, true); };
    return c;
}

bool ignoreEvents(ui::Window&, const ui::Event&) { return false; }

// The messages the editor would have shown, printed as they come, in order with the progress
// line and a monitor's rows: "caption: text". The last message of a step that fails is why it
// failed and goes to standard error; every other one is an outcome, on standard output unless
// quiet (on standard error when standard output carries the file "-o -" asked for). A message is
// held until that is known: until another message comes, the work goes on, or its step ends.
class MessagePrinter {
public:
    MessagePrinter(const Invocation& inv, const Streams& s)
        : s_(s), quiet_(inv.quiet), outcomes_(inv.output == standardOutputName ? s.err : s.out) {}

    void shown(const ui::console::Message& m) {
        release();
        held_ = m;
    }
    void release() {
        if (held_ && !quiet_) print(outcomes_);
        held_.reset();
    }
    // A step that fails silently (after Ctrl+C) has no message of its own: the interrupt is why.
    void stepEnded(bool ok) {
        if (!ok && held_ && !ui::console::interrupted()) print(s_.err);
        release();
    }

private:
    // The module's texts and the names in a message are shown visibly on a terminal.
    void print(std::FILE* f) {
        printVisible(f, f == s_.err ? s_.errIsTerminal : s_.outIsTerminal,
                     held_->caption + ": " + held_->text + "\n");
        std::fflush(f);
        held_.reset();
    }

    const Streams& s_;
    bool quiet_;
    std::FILE* outcomes_;
    std::optional<ui::console::Message> held_;
};

// Why the port would not open, naming the port as the user gave it: "Offline: COM1
// (/dev/ttyUSB0): Permission denied", "Offline: /dev/ttyUSB9: No such file or directory".
std::string offlineText(const std::string& port) {
    if (comIndex(port)) return linkStatusText();
    return "Offline: " + port + ": " + comm::lastOpenError();
}

}  // namespace

void selectPort(const std::string& port) {
    if (const auto index = comIndex(port)) {
        comPortIndex = *index;
        return;
    }
    comm::setPortDevice(0, port);
    comPortIndex = 0;
}

// The rows of a monitor are what was asked for, --quiet or not, unless only the frame lines or
// the summary are.
bool byteRowsShown(const Invocation& inv) {
    const bool framesOnly = inv.framesOnly || (inv.quiet && !inv.frames.empty());
    return inv.output != standardOutputName && !framesOnly && !inv.summary;
}

int failBeforeWork(const Streams& s, const std::string& caption, const std::string& text) {
    printError(s, caption + ": " + text);
    return exitFailed;
}

int runSession(const Invocation& inv, const Streams& s, Link link, const Work& work) {
    MessagePrinter printer(inv, s);
    ui::console::Settings settings = consoleSettings(inv, s);
    // A stop signal wakes the wait under way; a second one removes the port's lock file before
    // the program ends.
    comm::prepareStop();
    comm::clearStop();
    settings.stopWaits = comm::requestStop;
    settings.endingNow = comm::releaseLocksNow;
    settings.messageShown = [&](const ui::console::Message& m) { printer.shown(m); };
    settings.workGoesOn = [&] { printer.release(); };
    return ui::console::run(settings, [&] {
        ui::Window* owner = ui::createMainWindow("FrEditor", ignoreEvents);
        if (!owner) return failBeforeWork(s, "System Error", "the program's windows could not be built");
        const auto step = [&](const std::function<bool()>& f) {
            const bool ok = f();
            printer.stepEnded(ok);
            return ok;
        };
        bool ok = true;
        bool worked = false;
        if (link == Link::connected) ok = step([&] { return connectCommand(*owner); });
        // Why the port would not open: "Offline: COM1 (/dev/ttyUSB0): Permission denied".
        if (!ok && !portOpenProblem().empty()) printError(s, "vornlink: " + offlineText(inv.port));
        if (ok && !ui::console::interrupted()) {
            worked = true;
            std::string result;
            ok = step([&] { return work(*owner, result); });
            if (ok) printVisible(s.out, s.outIsTerminal, result);
        }
        // The work has stopped: Disconnect's answer is awaited as ever (a second signal ends it).
        comm::clearStop();
        if (link == Link::connected && linkConnected() && !step([&] { return disconnectCommand(*owner); }))
            ok = false;
        for (const std::string& e : ui::console::programErrors()) printError(s, "vornlink: " + e);
        if (!ui::console::programErrors().empty()) ok = false;
        // Ctrl+C ends a capture as its Stop does; anything else it interrupts has failed.
        const bool capture = inv.command == Command::monitor || inv.command == Command::listen;
        if (ui::console::interrupted() && !(capture && worked)) {
            std::fputs("vornlink: interrupted\n", s.err);
            ok = false;
        }
        closeLinkPort();
        return ok ? exitOk : exitFailed;
    });
}

}  // namespace vorn::cli
