// vornlink monitor and listen: the receive and the send monitor in the terminal. Each runs the
// monitor's own dialog procedure on the console backend: Start is pressed as a person presses
// it, the typed pane is echoed 20 bytes a line, and Ctrl+C or the time limit presses Stop. With
// --frames a line an item follows the capture (cli/live_lines.h), and with --expect the status
// is the verdict of its rules on the items (cli/expectations.h).
#include <cmath>
#include <cstdio>
#include <memory>

#include "cli/expectations.h"
#include "cli/frame_files.h"
#include "cli/frame_items.h"
#include "cli/link_session.h"
#include "cli/live_lines.h"
#include "cli/output.h"
#include "cli/vornlink.h"
#include "link/link_state.h"
#include "monitor/monitor_params.h"
#include "monitor/receive_monitor.h"
#include "monitor/send_monitor.h"
#include "platform/comm/comm.h"
#include "platform/ui/console.h"
#include "resources/monitor_dialog_ids.h"

namespace vorn::cli {
namespace {

using namespace monitordialog;

// Whether the port that the send monitor reads has lost its device (the peer ended, an adapter
// was pulled): nothing more comes from it.
bool lineGone() {
    const int handle = comm::handleOfDevice(comm::portDevice(comPortIndex));
    return handle >= 0 && comm::deviceGone(handle);
}

// Start, the capture until it stops, a line break after a row left short, the capture saved.
// False when the capture could not start, stopped on an error (its message was shown), lost its
// line (watchLine: the send monitor's port; said) or could not be saved.
bool capture(ui::Window& owner, const Invocation& inv, const Streams& s, ui::Procedure procedure,
             std::intptr_t param, LiveLines* lines, bool watchLine) {
    bool ok = false;
    ui::console::onDialog("MONITOR2", [&](ui::Window& dlg) {
        if (inv.hex) ui::user::click(dlg, hexRadio);
        const std::size_t before = ui::console::messages().size();
        if (inv.duration)
            ui::console::setTimeLimit(static_cast<std::uint32_t>(std::lround(*inv.duration * 1000)));
        if (lines) lines->start();
        // Stop is pressed once the line has gone; the watch ends with the dialog.
        const auto watched = std::make_shared<ui::Window*>(watchLine ? &dlg : nullptr);
        bool gone = false;
        ui::console::onEveryPump([watched, &gone] {
            if (!*watched || !lineGone()) return;
            gone = true;
            ui::user::click(**watched, stopButton);
            *watched = nullptr;
        });
        const bool started = ui::user::click(dlg, startButton);
        *watched = nullptr;
        ok = started && ui::console::messages().size() == before && !gone;
        if (gone) printError(s, "vornlink: " + inv.port + ": the line went away");
        const std::string pane = ui::getText(dlg, monitordialog::pane);
        if (lines)
            lines->finish();
        else if (byteRowsShown(inv) && !pane.empty() && pane.back() != '\n')
            std::fputc('\n', s.out);
        if (started && !inv.output.empty() && !writeCaptureOutput(dlg, inv.output, s)) ok = false;
        ui::user::click(dlg, cancelButton);
        if (!dlg.ended) ui::endDialog(dlg, 1);
    });
    ui::runModal(&owner, "MONITOR2", procedure, param);
    return ok;
}

std::uint8_t indexIn(std::initializer_list<int> values, int value) {
    std::uint8_t i = 0;
    for (int v : values) {
        if (v == value) return i;
        ++i;
    }
    return 0;
}

// What --frames asks for: the lines, and the verdicts they tally the items into.
struct Live {
    std::optional<Verdicts> verdicts;
    std::unique_ptr<LiveLines> lines;
};

// The live lines asked for with --frames (none without), and what --expect and --summary ask of
// them, checked before the port opens. The status: exitOk, or exitFailed for a frame file that
// could not be read, exitUsage for a rule refused.
int liveLines(const Invocation& inv, const Streams& s, frames::Direction fallback, Live& live) {
    if (inv.frames.empty()) return exitOk;
    auto set = framesLookedFor(inv, fallback, s);
    if (!set) return exitFailed;
    live.verdicts = Verdicts::of(inv, *set, s);
    if (!live.verdicts) return exitUsage;
    // With "-o -" standard output carries the capture: the lines go where the outcome lines go.
    std::FILE* out = inv.output == standardOutputName ? s.err : s.out;
    live.lines = std::make_unique<LiveLines>(std::move(*set), out, byteRowsShown(inv), *live.verdicts);
    return exitOk;
}

// The session's status, or when it succeeded the verdict of the rules on the items.
int verdictOf(int status, const Live& live, const Streams& s) {
    if (status != exitOk || !live.verdicts) return status;
    return live.verdicts->judge(s);
}

// A capture that could not be saved is said before the monitor starts, naming the file.
bool captureFileRefused(const Invocation& inv, const Streams& s) {
    if (inv.output.empty() || outputCanBeWritten(inv.output)) return false;
    failBeforeWork(s, "File Save Error", "Can't save the capture file. (" + inv.output + ")");
    return true;
}

}  // namespace

int monitorCommand(const Invocation& inv, const Streams& s) {
    if (captureFileRefused(inv, s)) return exitFailed;
    Live live;
    if (const int status = liveLines(inv, s, frames::Direction::receive, live); status != exitOk)
        return status;
    if (!prepareDocument()) return exitFailed;
    selectPort(inv.port);
    MonitorGateParams gate{static_cast<std::uint16_t>(inv.slot), inv.side.value_or(Side::rs232)};
    const int status = runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string&) {
        return capture(owner, inv, s, MONITORPROC, ui::pointerParam(&gate), live.lines.get(), false);
    });
    return verdictOf(status, live, s);
}

// The send monitor reads the line on a port of its own, opened with the line settings given; no
// connection is made.
int listenCommand(const Invocation& inv, const Streams& s) {
    if (captureFileRefused(inv, s)) return exitFailed;
    Live live;
    if (const int status = liveLines(inv, s, frames::Direction::send, live); status != exitOk) return status;
    if (!prepareDocument()) return exitFailed;
    selectPort(inv.port);
    MonitorLineParams line{indexIn({9600, 19200, 38400}, inv.baud), indexIn({1, 2}, inv.stopBits),
                           static_cast<std::uint8_t>(inv.parity == "even"  ? 1
                                                     : inv.parity == "odd" ? 2
                                                                           : 0),
                           indexIn({7, 8}, inv.dataBits)};
    const int status = runSession(inv, s, Link::none, [&](ui::Window& owner, std::string&) {
        return capture(owner, inv, s, MONITORPROC2, ui::pointerParam(&line), live.lines.get(), true);
    });
    return verdictOf(status, live, s);
}

}  // namespace vorn::cli
