#include "cli/link_session.h"

#include <cctype>

#include "document/frame_image.h"
#include "link/connection.h"
#include "platform/comm/comm.h"
#include "platform/ui/console.h"
#include "resources/monitor_dialog_ids.h"
#include "resources/working_state_ids.h"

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
    c.progressState = {"WORKINGSTATE", workingstate::stateText};
    c.progressRate = {"WORKINGSTATE", workingstate::rateText};
    c.progressLine = s.errIsTerminal && !inv.quiet;
    c.progressOut = s.err;
    c.stopButtons = {{"WORKINGSTATE", workingstate::cancelButton}, {"MONITOR2", monitor2::stopButton}};
    if (!inv.quiet) c.echo = {"MONITOR2", monitor2::pane};
    c.echoOut = s.out;
    return c;
}

bool ignoreEvents(ui::Window&, const ui::Event&) { return false; }

// The messages shown, in order: the one at failure (if any) on standard error, the others on
// standard output unless quiet.
void printMessages(const Invocation& inv, const Streams& s, std::optional<std::size_t> failure) {
    const auto& messages = ui::console::messages();
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const bool isFailure = failure && *failure == i;
        if (!isFailure && inv.quiet) continue;
        std::fprintf(isFailure ? s.err : s.out, "%s: %s\n", messages[i].caption.c_str(),
                     messages[i].text.c_str());
    }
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

int failBeforeWork(const Streams& s, const std::string& caption, const std::string& text) {
    std::fprintf(s.err, "%s: %s\n", caption.c_str(), text.c_str());
    return exitFailed;
}

int runSession(const Invocation& inv, const Streams& s, Link link, const Work& work) {
    return ui::console::run(consoleSettings(inv, s), [&] {
        ui::Window* owner = ui::createMainWindow("FrEditor", ignoreEvents);
        if (!owner) return failBeforeWork(s, "System Error", "the program's windows could not be built");
        const auto& messages = ui::console::messages();
        std::optional<std::size_t> failure;
        // The last message of a step that failed is why it failed; a step that fails silently
        // (after Ctrl+C) has none.
        const auto step = [&](const std::function<bool()>& f) {
            const std::size_t before = messages.size();
            const bool ok = f();
            if (!ok && !failure && messages.size() > before) failure = messages.size() - 1;
            return ok;
        };
        bool ok = true;
        bool worked = false;
        std::string result;
        if (link == Link::connected) ok = step([&] { return connectCommand(*owner); });
        // Why the port would not open: "Offline: COM1 (/dev/ttyUSB0): Permission denied".
        const bool notOpened = !ok && linkStatusText() != "Offline";
        if (ok && !ui::console::interrupted()) {
            worked = true;
            ok = step([&] { return work(*owner, result); });
        }
        if (link == Link::connected && linkConnected() && !step([&] { return disconnectCommand(*owner); }))
            ok = false;
        printMessages(inv, s, failure);
        if (notOpened) std::fprintf(s.err, "vornlink: %s\n", linkStatusText().c_str());
        if (ok) std::fputs(result.c_str(), s.out);
        for (const std::string& e : ui::console::programErrors())
            std::fprintf(s.err, "vornlink: %s\n", e.c_str());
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
