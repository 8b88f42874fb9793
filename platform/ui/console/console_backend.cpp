#include "platform/ui/console/console_backend.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/console/echo_failure.h"
#include "platform/ui/dialog_units.h"

namespace ui::console {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool sameTemplate(const ControlRef& ref, const Window& w) {
    return !ref.templateName.empty() && lower(ref.templateName) == lower(w.templateName);
}

bool refersTo(const ControlRef& ref, const Window& w, int id) {
    return ref.id != 0 && ref.id == id && sameTemplate(ref, w);
}

// What a question is answered with when nobody can answer it: the choice that changes nothing.
int refusal(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return idOk;
    case Buttons::YesNo:
        return idNo;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return idCancel;
    }
    return idCancel;
}

// Echoed text is written to its stream at once, and flushed to the terminal or pipe when the
// program waits and otherwise at least this often (the screen's pace): a monitor types a byte
// a pass, and a write of the stream for each byte woke the terminal for each byte.
constexpr std::uint32_t echoFlushMs = 16;

// The backend whose echo could not be written; one session runs at a time.
const ConsoleBackend* failedEcho = nullptr;

}  // namespace

void noteEchoFailure(const ConsoleBackend* backend) { failedEcho = backend; }

bool echoFailedIn(const ConsoleBackend* backend) { return backend && failedEcho == backend; }

void ConsoleBackend::onDialog(std::string templateName, std::function<void(Window&)> action) {
    actions_[lower(templateName)].push_back(std::move(action));
}

void ConsoleBackend::setTimeLimit(std::uint32_t limitMs) {
    timeLimited_ = true;
    limitStart_ = currentTimeMs();
    limitMs_ = limitMs;
}

bool ConsoleBackend::timeLimitReached() const {
    return timeLimited_ && currentTimeMs() - limitStart_ >= limitMs_;
}

void ConsoleBackend::windowDestroyed(Window& w) {
    flushEcho();
    echoed_.erase(&w);
    if (progressDrawn_ != &w) return;
    // The line keeps the last percentage; what is printed next starts on a line of its own.
    std::fputc('\n', settings_.progressOut);
    std::fflush(settings_.progressOut);
    progressDrawn_ = nullptr;
}

void ConsoleBackend::controlChanged(Window& w, Control& c, Change what) {
    if (what != Change::Text) return;
    if (refersTo(settings_.progressRate, w, c.id)) drawProgress(w);
    if (refersTo(settings_.echo, w, c.id)) echoText(w, c);
}

void ConsoleBackend::workGoesOn() {
    if (settings_.workGoesOn) settings_.workGoesOn();
}

void ConsoleBackend::drawProgress(Window& w) {
    if (!settings_.progressLine) return;
    workGoesOn();
    const std::string state = getText(w, settings_.progressState.id);
    const std::string rate = getText(w, settings_.progressRate.id);
    // Carriage return, the text, erase to the end of the line: one line that updates in place.
    std::fprintf(settings_.progressOut, "\r%s %s%%\x1b[K", state.c_str(), rate.c_str());
    std::fflush(settings_.progressOut);
    progressDrawn_ = &w;
}

void ConsoleBackend::echoText(const Window& w, const Control& c) {
    std::size_t& written = echoed_[&w];
    if (c.text.size() < written) written = 0;  // emptied or replaced: a new page begins
    if (c.text.size() == written) return;
    workGoesOn();
    const std::string_view added = std::string_view(c.text).substr(written);
    // Shown for a terminal, the text is text; otherwise the bytes go as they are.
    if (settings_.echoShown) {
        const std::string shown = settings_.echoShown(added);
        if (std::fwrite(shown.data(), 1, shown.size(), settings_.echoOut) != shown.size())
            noteEchoFailure(this);
    } else if (!writeBytes(settings_.echoOut, added)) {
        noteEchoFailure(this);
    }
    written = c.text.size();
    echoPending_ = true;
}

void ConsoleBackend::flushEcho() {
    echoFlushedAt_ = currentTimeMs();
    if (!echoPending_) return;
    echoPending_ = false;
    if (std::fflush(settings_.echoOut) != 0) noteEchoFailure(this);
}

void ConsoleBackend::pressStopButton() {
    const std::vector<Window*> live = liveWindows();
    for (auto w = live.rbegin(); w != live.rend(); ++w)
        for (const ControlRef& button : settings_.stopButtons)
            if (sameTemplate(button, **w) && user::click(**w, button.id)) return;
}

void ConsoleBackend::pump() {
    workGoesOn();
    if (echoPending_ && currentTimeMs() - echoFlushedAt_ >= echoFlushMs) flushEcho();
    for (std::size_t k = 0; k < everyPump_.size(); ++k) everyPump_[k]();
    if (interrupted() || timeLimitReached() || echoFailedIn(this)) pressStopButton();
}

void ConsoleBackend::runModalLoop(Window& w) {
    auto it = actions_.find(lower(w.templateName));
    if (it == actions_.end() || it->second.empty()) {
        programErrors.push_back("the dialog " + w.templateName + " opened in a command-line run");
        endDialog(w, idCancel);
        return;
    }
    const auto action = std::move(it->second.front());
    it->second.pop_front();
    action(w);
    if (w.ended || w.destroyed) return;
    programErrors.push_back("the dialog " + w.templateName + " was left open");
    endDialog(w, idCancel);
}

int ConsoleBackend::messageBox(Window*, std::string_view text, std::string_view caption, Icon icon,
                               Buttons buttons, std::string_view detail) {
    messages.push_back(Message{std::string(text), std::string(caption), icon, buttons, std::string(detail)});
    if (settings_.messageShown) settings_.messageShown(messages.back());
    if (buttons == Buttons::Ok) return idOk;
    programErrors.push_back("the question \"" + std::string(text) + "\" (" + std::string(caption) +
                            ") cannot be answered in a command-line run");
    return refusal(buttons);
}

std::optional<std::string> ConsoleBackend::fileDialog(Window*, const FileDialogRequest& request) {
    programErrors.push_back("the file dialog \"" + request.title + "\" opened in a command-line run");
    return std::nullopt;
}

Rect ConsoleBackend::formatRect(const Window&, const Control& c) {
    const int w = unitsToPixelsX(c.place.right - c.place.left, headlessBaseUnits);
    const int h = unitsToPixelsY(c.place.bottom - c.place.top, headlessBaseUnits);
    return Rect{1, 1, std::max(1, w - 1), std::max(1, h - 1)};
}

TextExtent ConsoleBackend::textExtent(const Window&, const Control&, std::string_view text) {
    return TextExtent{headlessBaseUnits.x * static_cast<int>(text.size()), headlessBaseUnits.y};
}

}  // namespace ui::console
