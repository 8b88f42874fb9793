// The windows' repeating timers: set, restarted and killed in the model, delivered by the
// backend, either from timers of its own (Qt) or by the model's clock at each pump (headless).
#include <algorithm>

#include "platform/ui/ui_internal.h"

namespace ui {

using namespace detail;

namespace {

WindowTimer* findTimer(Window& w, int timerId) {
    const auto at = std::find_if(w.timers.begin(), w.timers.end(),
                                 [timerId](const WindowTimer& t) { return t.id == timerId; });
    return at == w.timers.end() ? nullptr : &*at;
}

bool isDue(const WindowTimer& t, std::uint32_t now) { return now - t.sinceMs >= t.periodMs; }

bool deliverAt(Window& w, int timerId, std::uint32_t now) {
    if (w.destroyed || w.inTimerEvent) return false;
    WindowTimer* t = findTimer(w, timerId);
    if (!t) return false;
    t->sinceMs = now;
    const KeepWindows keep;  // the procedure may destroy the window
    w.inTimerEvent = true;
    sendEvent(w, Event{EventType::Timer, timerId});
    w.inTimerEvent = false;
    return true;
}

bool anyTimer() {
    for (const Window* w : liveWindows())
        if (!w->timers.empty()) return true;
    return false;
}

}  // namespace

void setTimer(Window& w, int timerId, std::uint32_t periodMs) {
    if (w.destroyed) return;
    const std::uint32_t now = currentTimeMs();
    if (WindowTimer* t = findTimer(w, timerId)) {
        t->periodMs = periodMs;
        t->sinceMs = now;
    } else {
        w.timers.push_back(WindowTimer{timerId, periodMs, now});
    }
    if (currentBackend) currentBackend->timerChanged(w, timerId);
}

void killTimer(Window& w, int timerId) {
    const auto removed = std::erase_if(w.timers, [timerId](const WindowTimer& t) { return t.id == timerId; });
    if (removed > 0 && currentBackend && !w.destroyed) currentBackend->timerChanged(w, timerId);
}

bool deliverTimer(Window& w, int timerId) { return deliverAt(w, timerId, currentTimeMs()); }

void deliverDueTimers() {
    struct Due {
        Window* window;
        int id;
        std::uint32_t sinceMs;
    };
    // The clock is read once a pump, and only when a timer runs: a test's clock may move on at
    // every reading.
    if (!anyTimer()) return;
    const std::uint32_t now = currentTimeMs();
    // A procedure may set, kill or destroy anything meanwhile: each timer is looked up again,
    // and one restarted since is not due.
    std::vector<Due> due;
    const KeepWindows keep;
    for (Window* w : liveWindows())
        for (const WindowTimer& t : w->timers)
            if (isDue(t, now)) due.push_back(Due{w, t.id, t.sinceMs});
    for (const Due& d : due) {
        if (!isWindowAlive(d.window)) continue;
        const WindowTimer* t = findTimer(*d.window, d.id);
        if (t && t->sinceMs == d.sinceMs) deliverAt(*d.window, d.id, now);
    }
}

}  // namespace ui
