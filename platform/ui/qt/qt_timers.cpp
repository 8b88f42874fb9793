// The windows' timers on Qt: a QTimer for each, owned by the window's view, whose timeout
// delivers the model's Timer event whenever the event loop runs: the main loop, a modal loop,
// pumpMessages. A refresh while the program waits runs no timer (ui.h).
#include <QTimer>
#include <algorithm>
#include <limits>

#include "platform/ui/qt/qt_internal.h"

namespace ui {

namespace {

QTimer* makeTimer(qt::WindowView& v, int timerId) {
    auto* timer = new QTimer(&v);
    qt::WindowView* view = &v;
    QObject::connect(timer, &QTimer::timeout, timer, [view, timerId] {
        QtBackend::Impl* d = QtBackend::Impl::current();
        // A refresh lets no timer through; this one fires again at its next period.
        if (!d || view->dead || d->holding > 0) return;
        deliverTimer(*view->window, timerId);
        d->endFinishedLoops();
    });
    v.timers[timerId] = timer;
    return timer;
}

int intervalOf(std::uint32_t periodMs) {
    return static_cast<int>(std::min<std::uint32_t>(periodMs, std::numeric_limits<int>::max()));
}

}  // namespace

void QtBackend::timerChanged(Window& w, int timerId) {
    qt::WindowView* v = qt::viewOf(w);
    if (!v) return;
    const auto running = std::find_if(w.timers.begin(), w.timers.end(),
                                      [timerId](const WindowTimer& t) { return t.id == timerId; });
    const auto shown = v->timers.find(timerId);
    if (running == w.timers.end()) {
        if (shown == v->timers.end()) return;
        // Killed from its own Timer event, perhaps: the QTimer goes once its signal is over.
        shown->second->stop();
        shown->second->deleteLater();
        v->timers.erase(shown);
        return;
    }
    QTimer* timer = shown != v->timers.end() ? shown->second : makeTimer(*v, timerId);
    timer->start(intervalOf(running->periodMs));
}

}  // namespace ui
