// The console backend's session: installing it for one run, SIGINT, and what the program asks
// of it meanwhile.
#include <csignal>

#include "platform/ui/console/console_backend.h"

namespace ui::console {
namespace {

ConsoleBackend* session = nullptr;
volatile std::sig_atomic_t interruptFlag = 0;

// The first Ctrl+C stops the work in progress; the default action comes back, so that a second
// one ends the program at once.
extern "C" void onInterrupt(int) {
    interruptFlag = 1;
    std::signal(SIGINT, SIG_DFL);
}

const std::vector<Message> noMessages;
const std::vector<std::string> noErrors;

}  // namespace

int run(const Settings& settings, const std::function<int()>& body) {
    ConsoleBackend backend(settings);
    ConsoleBackend* const outer = session;
    session = &backend;
    interruptFlag = 0;
    const auto previousHandler = std::signal(SIGINT, onInterrupt);
    setBackend(&backend);
    const int result = body();
    resetWindows();
    setBackend(nullptr);
    std::signal(SIGINT, previousHandler == SIG_ERR ? SIG_DFL : previousHandler);
    session = outer;
    return result;
}

const std::vector<Message>& messages() { return session ? session->messages : noMessages; }

const std::vector<std::string>& programErrors() { return session ? session->programErrors : noErrors; }

void onDialog(std::string templateName, std::function<void(Window&)> action) {
    if (session) session->onDialog(std::move(templateName), std::move(action));
}

void setTimeLimit(std::uint32_t limitMs) {
    if (session) session->setTimeLimit(limitMs);
}

bool timeLimitReached() { return session && session->timeLimitReached(); }

void interrupt() { interruptFlag = 1; }

bool interrupted() { return interruptFlag != 0; }

}  // namespace ui::console
