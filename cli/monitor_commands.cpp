// vornlink monitor and listen: the receive and the send monitor in the terminal. Each runs the
// monitor's own dialog procedure on the console backend: Start is pressed as a person presses
// it, the typed pane is echoed 20 bytes a line, and Ctrl+C or the time limit presses Stop. With
// --frames a line an item follows the capture (cli/live_lines.h).
#include <cmath>
#include <cstdio>

#include "cli/frame_files.h"
#include "cli/frame_items.h"
#include "cli/link_session.h"
#include "cli/live_lines.h"
#include "cli/output.h"
#include "cli/vornlink.h"
#include "monitor/monitor_params.h"
#include "monitor/receive_monitor.h"
#include "monitor/send_monitor.h"
#include "platform/ui/console.h"
#include "resources/monitor_dialog_ids.h"

namespace vorn::cli {
namespace {

using namespace monitor2;

// Start, the capture until it stops, a line break after a row left short, the capture saved.
// False when the capture could not start, stopped on an error (its message was shown) or could
// not be saved.
bool capture(ui::Window& owner, const Invocation& inv, const Streams& s, ui::Procedure procedure,
             std::intptr_t param, LiveLines* lines) {
    bool ok = false;
    ui::console::onDialog("MONITOR2", [&](ui::Window& dlg) {
        if (inv.hex) ui::user::click(dlg, hexRadio);
        const std::size_t before = ui::console::messages().size();
        if (inv.duration)
            ui::console::setTimeLimit(static_cast<std::uint32_t>(std::lround(*inv.duration * 1000)));
        if (lines) lines->start();
        const bool started = ui::user::click(dlg, startButton);
        ok = started && ui::console::messages().size() == before;
        const std::string pane = ui::getText(dlg, monitor2::pane);
        if (lines)
            lines->finish();
        else if (inv.output != standardOutputName && !pane.empty() && pane.back() != '\n')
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

// The live lines asked for with --frames, or none; false when the frame file cannot be read.
bool liveLines(const Invocation& inv, const Streams& s, frames::Direction fallback,
               std::unique_ptr<LiveLines>& lines) {
    if (inv.frames.empty()) return true;
    auto set = framesLookedFor(inv, fallback, s);
    if (!set) return false;
    lines = std::make_unique<LiveLines>(std::move(*set), s, !inv.quiet && !inv.framesOnly);
    return true;
}

}  // namespace

int monitorCommand(const Invocation& inv, const Streams& s) {
    std::unique_ptr<LiveLines> lines;
    if (!liveLines(inv, s, frames::Direction::receive, lines) || !prepareDocument()) return exitFailed;
    selectPort(inv.port);
    MonitorGateParams gate{static_cast<std::uint16_t>(inv.slot), inv.side.value_or(Side::rs232)};
    return runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string&) {
        return capture(owner, inv, s, MONITORPROC, ui::pointerParam(&gate), lines.get());
    });
}

// The send monitor reads the line on a port of its own, opened with the line settings given; no
// connection is made.
int listenCommand(const Invocation& inv, const Streams& s) {
    std::unique_ptr<LiveLines> lines;
    if (!liveLines(inv, s, frames::Direction::send, lines) || !prepareDocument()) return exitFailed;
    selectPort(inv.port);
    MonitorLineParams line{indexIn({9600, 19200, 38400}, inv.baud), indexIn({1, 2}, inv.stopBits),
                           static_cast<std::uint8_t>(inv.parity == "even"  ? 1
                                                     : inv.parity == "odd" ? 2
                                                                           : 0),
                           indexIn({7, 8}, inv.dataBits)};
    return runSession(inv, s, Link::none, [&](ui::Window& owner, std::string&) {
        return capture(owner, inv, s, MONITORPROC2, ui::pointerParam(&line), lines.get());
    });
}

}  // namespace vorn::cli
