/*
 * Notes a stop signal in a flag that the waiting code looks at.
 */
#include "sim/tool/stop_signals.h"

namespace sim_tool {

volatile sig_atomic_t stopRequested = 0;
sigset_t waitMask;

namespace {
void onStopSignal(int) { stopRequested = 1; }
}  // namespace

void catchStopSignals() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The previous mask lands in waitMask; taking both signals out lets them through even if the
    // parent process had blocked them.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGTERM);
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace sim_tool
