// The program busy while it waits on the module: the wait cursor, shown at once or only once a
// wait has lasted a while, and the windows kept painted meanwhile.
#include <chrono>

#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_state.h"

namespace ui {

using namespace detail;

namespace {

int& busyDepth = uiState.busyDepth;
bool& busyShown = uiState.busyShown;
std::chrono::steady_clock::time_point& busySince = uiState.busySince;
std::uint32_t& busyAfterMs = uiState.busyAfterMs;

}  // namespace

BusyScope::BusyScope(std::uint32_t cursorAfterMs) {
    if (busyDepth++ > 0) return;
    busySince = std::chrono::steady_clock::now();
    busyAfterMs = cursorAfterMs;
    busyShown = cursorAfterMs == 0 && currentBackend;
    if (busyShown) currentBackend->busyChanged(true);
}

BusyScope::~BusyScope() {
    if (--busyDepth > 0) return;
    if (busyShown && currentBackend) currentBackend->busyChanged(false);
    busyShown = false;
}

void refreshWhileBusy() {
    if (!currentBackend) return;
    if (busyDepth > 0 && !busyShown &&
        std::chrono::steady_clock::now() - busySince >= std::chrono::milliseconds(busyAfterMs)) {
        busyShown = true;
        currentBackend->busyChanged(true);  // it refreshes too
        return;
    }
    currentBackend->refreshWhileBusy();
}

void paintNow(Window& w) {
    if (currentBackend && !w.destroyed) currentBackend->paintNow(w);
}

}  // namespace ui
