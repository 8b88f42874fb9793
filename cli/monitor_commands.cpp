// vornlink monitor and listen: the receive and the send monitor in the terminal. Each runs the
// monitor's own dialog procedure on the console backend: Start is pressed as a person presses
// it, the typed pane is echoed 20 bytes a line, and Ctrl+C or the time limit presses Stop.
#include <cmath>
#include <cstdio>

#include "cli/frame_files.h"
#include "cli/link_session.h"
#include "cli/vornlink.h"
#include "monitor/capture_file.h"
#include "monitor/monitor.h"
#include "platform/ui/console.h"
#include "resources/monitor_dialog_ids.h"

namespace vorn::cli {
namespace {

using namespace monitor2;

// Start, the capture until it stops, a line break after a row left short, the capture saved.
// False when the capture could not start, stopped on an error (its message was shown) or could
// not be saved.
bool capture(ui::Window& owner, const Invocation& inv, const Streams& s, ui::Procedure procedure,
             std::intptr_t param) {
    bool ok = false;
    ui::console::onDialog("MONITOR2", [&](ui::Window& dlg) {
        if (inv.hex) ui::user::click(dlg, hexRadio);
        const std::size_t before = ui::console::messages().size();
        if (inv.duration)
            ui::console::setTimeLimit(static_cast<std::uint32_t>(std::lround(*inv.duration * 1000)));
        const bool started = ui::user::click(dlg, startButton);
        ok = started && ui::console::messages().size() == before;
        const std::string pane = ui::getText(dlg, monitor2::pane);
        if (!inv.quiet && !pane.empty() && pane.back() != '\n') std::fputc('\n', s.out);
        if (started && !inv.output.empty() && !writeCapture(dlg, inv.output)) ok = false;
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

}  // namespace

int monitorCommand(const Invocation& inv, const Streams& s) {
    if (!prepareDocument()) return exitFailed;
    selectPort(inv.port);
    MonitorGateParams gate{static_cast<std::uint16_t>(inv.slot), inv.side.value_or(Side::rs232)};
    return runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string&) {
        return capture(owner, inv, s, MONITORPROC, reinterpret_cast<std::intptr_t>(&gate));
    });
}

// The send monitor reads the line on a port of its own, opened with the line settings given; no
// connection is made.
int listenCommand(const Invocation& inv, const Streams& s) {
    if (!prepareDocument()) return exitFailed;
    selectPort(inv.port);
    MonitorLineParams line{indexIn({9600, 19200, 38400}, inv.baud), indexIn({1, 2}, inv.stopBits),
                           static_cast<std::uint8_t>(inv.parity == "even"  ? 1
                                                     : inv.parity == "odd" ? 2
                                                                           : 0),
                           indexIn({7, 8}, inv.dataBits)};
    return runSession(inv, s, Link::none, [&](ui::Window& owner, std::string&) {
        return capture(owner, inv, s, MONITORPROC2, reinterpret_cast<std::intptr_t>(&line));
    });
}

}  // namespace vorn::cli
