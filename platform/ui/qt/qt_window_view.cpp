// The view of one window: its top-level widget, menu bar, client area and one widget per
// control, built from the model and kept beside it.
#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/ui/qt/qt_internal.h"
#include "platform/ui/qt/qt_text.h"

namespace ui::qt {

namespace {

// The menu bar stands above the client area; the height it takes.
int addMenuBar(WindowView& v, int width) {
    const Window& w = *v.window;
    if (w.menu.empty()) return 0;
    v.bar = new QMenuBar(v.top);
    buildMenu(v, v.bar, w.menu, v.menu);
    const int height = v.bar->sizeHint().height();
    v.bar->setGeometry(0, 0, width, height);
    return height;
}

// Room between a window placed beside its owner and the owner's frame, in pixels.
constexpr int besideGap = 4;

// To the right of the owner's frame, or to its left where the screen ends first; never off the
// screen's left or top edge.
void placeBesideOwner(WindowView& v, const WindowView& owner) {
    const QRect frame = owner.top->frameGeometry();
    const QScreen* screen = owner.top->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const int width = v.top->frameGeometry().width();
    int x = frame.right() + 1 + besideGap;
    if (room.isValid() && x + width > room.right() + 1 && frame.left() - besideGap - width >= room.left())
        x = frame.left() - besideGap - width;
    if (room.isValid()) x = std::max(x, room.left());
    v.top->move(x, room.isValid() ? std::max(frame.top(), room.top()) : frame.top());
}

// A dialog stands at its template's place inside its owner's client area, or beside the owner.
void placeOverOwner(WindowView& v) {
    const Window& w = *v.window;
    const WindowView* owner = w.owner ? viewOf(*w.owner) : nullptr;
    if (!owner || w.kind == WindowKind::main) return;
    if (w.style & windowStyle::besideOwner) {
        placeBesideOwner(v, *owner);
        return;
    }
    const QPoint at(unitsToPixelsX(w.place.left, v.base), unitsToPixelsY(w.place.top, v.base));
    v.top->move(owner->client->mapToGlobal(at));
}

void showControlState(WindowView& v, std::size_t index) {
    const Control& c = v.window->controls()[index];
    ControlView& cv = v.controls[index];
    showText(v, cv, c);
    placeControl(v, index);
    if (hasItems(c.kind)) {
        showItems(cv.widget, c);
        showSelection(cv.widget, c);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(cv.widget)) button->setChecked(c.checked);
    showProgress(cv.widget, c);
    cv.widget->setEnabled(c.enabled);
    cv.widget->setVisible(c.visible);
    if (cv.widget->focusPolicy() != Qt::NoFocus) watchFocus(&v, c.id, cv.widget);
    if (c.kind == ControlKind::RadioButton) watchArrows(&v, cv.widget);
}

void addControls(WindowView& v) {
    const auto& cs = v.window->controls();
    v.controls.resize(cs.size());
    for (std::size_t i = 0; i < cs.size(); ++i) v.controls[i].widget = makeControl(v, i);
    for (std::size_t i = 0; i < cs.size(); ++i) showControlState(v, i);
    // Frames and group boxes surround other controls without being their parents: they lie
    // beneath them, in template order.
    for (std::size_t i = cs.size(); i-- > 0;)
        if (surrounds(cs[i].kind)) v.controls[i].widget->lower();
}

}  // namespace

WindowView* viewOf(const Window& w) {
    const QtBackend::Impl* d = QtBackend::Impl::current();
    if (!d) return nullptr;
    const auto it = d->views.find(&w);
    return it == d->views.end() ? nullptr : it->second.data();
}

std::size_t indexOf(const Window& w, const Control& c) {
    return static_cast<std::size_t>(&c - w.controls().data());
}

QString titleText(std::string_view text) {
    QString out = toQt(text);
    out.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return out;
}

WindowView* buildView(Window& w) {
    const QFont font = templateFont(w);
    const BaseUnits base = baseUnitsOf(font);
    const QSize clientSize(unitsToPixelsX(w.place.right - w.place.left, base),
                           unitsToPixelsY(w.place.bottom - w.place.top, base));
    const WindowView* owner = w.owner ? viewOf(*w.owner) : nullptr;
    WindowView* v = makeTopWidget(w, owner ? owner->top : nullptr);
    v->base = base;
    v->top->setFont(font);
    // A window shows the application's icon; drawn for it only where no application has one.
    if (QApplication::windowIcon().isNull()) v->top->setWindowIcon(programIcon());
    v->top->setWindowTitle(titleText(w.caption));

    const int menuHeight = addMenuBar(*v, clientSize.width());
    v->client = new QWidget(v->top);
    v->client->setGeometry(0, menuHeight, clientSize.width(), clientSize.height());
    if (resizable(w))
        makeResizable(*v, clientSize, menuHeight);
    else
        v->top->setFixedSize(clientSize.width(), clientSize.height() + menuHeight);
    placeOverOwner(*v);
    addControls(*v);
    return v;
}

void showFocus(WindowView& v) {
    const Window& w = *v.window;
    for (std::size_t i = 0; i < w.controls().size(); ++i)
        if (w.controls()[i].id == w.focus && w.focus != 0) {
            v.controls[i].widget->setFocus(Qt::OtherFocusReason);
            return;
        }
}

}  // namespace ui::qt

namespace ui {

namespace {

// Text typed into a pane is shown at most this long after it was typed: the screen's pace. A
// program that types in batches shows each batch when it waits (refreshWhileBusy), so that a
// batch is shown once, whole, and not a first byte at once and the rest a frame later.
constexpr int paneFrameMs = 16;

int msToNextFrame(const QElapsedTimer& since) {
    if (!since.isValid()) return 0;
    return static_cast<int>(std::max<qint64>(0, paneFrameMs - since.elapsed()));
}

}  // namespace

QtBackend::Impl::Impl() {
    flushTimer.setSingleShot(true);
    flushTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&flushTimer, &QTimer::timeout, &flushTimer, [this] {
        flushWhenDue();
        if (flushScheduled) armFlushTimer();  // the timer came before the frame was due
    });
}

void QtBackend::Impl::scheduleFlush(qt::WindowView* v, bool paced) {
    dirtyViews.emplace_back(v);
    const bool sooner = !paced && !flushNow;
    flushNow = flushNow || !paced;
    if (flushScheduled && !sooner) return;
    if (!flushScheduled) pendingSince.start();
    flushScheduled = true;
    armFlushTimer();
}

void QtBackend::Impl::armFlushTimer() { flushTimer.start(flushNow ? 0 : msToNextFrame(pendingSince)); }

void QtBackend::Impl::flushWhenDue() {
    if (flushScheduled && (flushNow || msToNextFrame(pendingSince) == 0)) flush();
}

void QtBackend::Impl::flush() {
    flushTimer.stop();
    flushScheduled = false;
    flushNow = false;
    std::vector<QPointer<qt::WindowView>> views;
    views.swap(dirtyViews);
    qt::Syncing guard;
    for (const QPointer<qt::WindowView>& v : views) {
        if (!v || v->dead) continue;
        for (std::size_t i = 0; i < v->controls.size(); ++i) {
            qt::ControlView& cv = v->controls[i];
            if (!cv.dirty) continue;
            if (cv.table)
                qt::showAppendedRows(cv);
            else
                qt::showPaneText(cv, v->window->controls()[i]);
        }
    }
}

}  // namespace ui
