// The console backend's session: installing it for one run, SIGINT, and what the program asks
// of it meanwhile.
#include <csignal>
#include <span>
#include <vector>

#include "platform/system/system.h"
#include "platform/ui/console/console_backend.h"
#include "platform/ui/console/echo_failure.h"

namespace ui::console {
namespace {

ConsoleBackend* session = nullptr;
volatile std::sig_atomic_t interruptFlag = 0;
void (*stopWaits)() = nullptr;
void (*endingNow)() = nullptr;

// The first one stops the work in progress and wakes the wait under way; a second one ends the
// program at once, by the signal's default action, once what it would leave behind is removed.
extern "C" void onInterrupt(int signal) {
    if (interruptFlag == 0) {
        interruptFlag = 1;
        if (stopWaits) stopWaits();
        sys::keepHandler(signal, onInterrupt);
        return;
    }
    if (endingNow) endingNow();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

const std::vector<Message> noMessages;
const std::vector<std::string> noErrors;

}  // namespace

int run(const Settings& settings, const std::function<int()>& body) {
    ConsoleBackend backend(settings);
    ConsoleBackend* const outer = session;
    session = &backend;
    interruptFlag = 0;
    stopWaits = settings.stopWaits;
    endingNow = settings.endingNow;
    noteEchoFailure(nullptr);
    const std::span<const int> stopSignals = sys::stopSignals();
    std::vector<void (*)(int)> previous;
    for (const int signal : stopSignals) previous.push_back(std::signal(signal, onInterrupt));
    setBackend(&backend);
    const int result = body();
    resetWindows();
    setBackend(nullptr);
    for (std::size_t i = 0; i < stopSignals.size(); ++i)
        std::signal(stopSignals[i], previous[i] == SIG_ERR ? SIG_DFL : previous[i]);
    session = outer;
    return result;
}

const std::vector<Message>& messages() { return session ? session->messages : noMessages; }

const std::vector<std::string>& programErrors() { return session ? session->programErrors : noErrors; }

void onDialog(std::string templateName, std::function<void(Window&)> action) {
    if (session) session->onDialog(std::move(templateName), std::move(action));
}

void onEveryPump(std::function<void()> action) {
    if (session) session->onEveryPump(std::move(action));
}

void setTimeLimit(std::uint32_t limitMs) {
    if (session) session->setTimeLimit(limitMs);
}

bool timeLimitReached() { return session && session->timeLimitReached(); }

void interrupt() { interruptFlag = 1; }

bool interrupted() { return interruptFlag != 0; }

bool echoFailed() { return echoFailedIn(session); }

}  // namespace ui::console
