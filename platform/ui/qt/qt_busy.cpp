// While the program waits on the module: the wait cursor, and windows kept painted. A refresh
// lets through what the window system sends apart from user input (expose events among it) and
// the posted events Qt's widgets repaint with; timers and socket notifiers wait, the user's
// input stays in the window system's queue, and the wake-up that would deliver the program's
// posted events is put off until the refresh has ended.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ui/qt/qt_internal.h"

namespace ui {

namespace {

constexpr QEventLoop::ProcessEventsFlags refreshFlags =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

// How long paintNow waits for the window system to show a window just opened, and how long it
// sleeps between two looks.
constexpr int exposeLimitMs = 250;
constexpr std::chrono::milliseconds exposeLookMs{2};

// Input that is sent within the application rather than through the window system's queue
// (a posted key press) and reaches it during a refresh is kept, and posted again in its order
// once the refresh ends.
class InputHold final : public QObject {
public:
    InputHold() { qApp->installEventFilter(this); }
    ~InputHold() override {
        qApp->removeEventFilter(this);
        for (auto& [receiver, event] : held_)
            if (receiver) QCoreApplication::postEvent(receiver, event.release());
    }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (!e->isInputEvent()) return false;
        held_.emplace_back(receiver, std::unique_ptr<QEvent>(e->clone()));
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

struct Holding {
    explicit Holding(int& depth) : depth_(depth) { ++depth_; }
    ~Holding() { --depth_; }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

private:
    int& depth_;
};

bool exposed(const QWidget& top) {
    const QWindow* handle = top.windowHandle();
    return handle && handle->isExposed();
}

}  // namespace

void QtBackend::Impl::refresh() {
    flush();
    {
        const Holding guard(holding);
        const InputHold hold;
        QCoreApplication::processEvents(refreshFlags);
    }
    // The X11 platform keeps the user input that this pass left alone in a queue of its own,
    // and its event source under the GLib dispatcher looks at that queue only after a wake-up.
    // The pass above took the wake-up that announced the input, so without a new one a click
    // or key would wait, past the next pump and into the main loop, for some later event of
    // the window system.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    if (holding > 0 || !wakeHeld) return;
    wakeHeld = false;
    scheduleWake();
}

void QtBackend::busyChanged(bool busy) {
    if (!busy) {
        QApplication::restoreOverrideCursor();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor, and a menu closed just before the wait, show at once.
    d_->refresh();
}

void QtBackend::Impl::awaitExposed(const QPointer<qt::WindowView>& v) {
    QElapsedTimer waited;
    waited.start();
    while (v && v->top->isVisible() && !exposed(*v->top) && waited.elapsed() < exposeLimitMs) {
        std::this_thread::sleep_for(exposeLookMs);
        refresh();
    }
}

void QtBackend::refreshWhileBusy() { d_->refresh(); }

void QtBackend::paintNow(Window& w) {
    const QPointer<qt::WindowView> v = qt::viewOf(w);
    if (!v || !v->top->isVisible()) return;
    d_->refresh();
    // A window just shown is drawn on the screen once the window system has exposed it.
    d_->awaitExposed(v);
    if (v) v->top->repaint();
}

}  // namespace ui
