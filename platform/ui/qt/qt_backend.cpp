// The Backend overrides of the Qt backend: the model's changes shown on the window views, the
// modal and main loops, pumping, message boxes, file dialogs and painting.
#include "platform/ui/qt/qt_backend.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>

#include "platform/ui/qt/qt_dialogs.h"
#include "platform/ui/qt/qt_internal.h"
#include "platform/ui/qt/qt_text.h"

namespace ui {

using qt::ControlView;
using qt::indexOf;
using qt::lineEditMaxLength;
using qt::PaintOverlay;
using qt::showItems;
using qt::showMenuStates;
using qt::showReadOnly;
using qt::showSelection;
using qt::Syncing;
using qt::titleText;
using qt::viewOf;
using qt::WindowView;

namespace {

// The backend built last, or null once that one is gone. Queued calls and dispatcher callbacks
// look it up when they run instead of capturing a pointer, so one that fires after the backend has
// ended finds null and does nothing.
QtBackend* theBackend = nullptr;

}  // namespace

QtBackend::Impl* QtBackend::Impl::current() { return theBackend ? theBackend->d_.get() : nullptr; }

QtBackend::QtBackend() : d_(std::make_unique<Impl>()) { theBackend = this; }

QtBackend::~QtBackend() {
    // The connection's context object is qApp, which can outlive the backend, so it does not end
    // by itself with this object.
    if (d_->aboutToBlock) QObject::disconnect(d_->aboutToBlock);
    // If another backend has been built since, it stays the current one.
    if (theBackend == this) theBackend = nullptr;
}

void QtBackend::flushPending() { d_->flush(); }

void QtBackend::windowCreated(Window& w) {
    // Filling widgets from the model emits change signals much as typing does. The guard marks
    // them as the program's own, so that handlers testing syncDepth do not report them back as
    // user actions.
    Syncing guard;
    // A dialog whose procedure ends it from somewhere other than user input (a posted event, a
    // timer) is noticed when the loop next waits.
    if (!d_->aboutToBlock)
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            d_->aboutToBlock =
                QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
                    if (Impl* d = Impl::current()) d->endFinishedLoops();
                });

    WindowView* v = qt::buildView(w);
    d_->views[&w] = v;

    if (w.kind == WindowKind::main) {
        // The filter sits on the application because keys go to whichever widget has the focus. It
        // belongs to the main window's view, and windowDestroyed removes it before the view is
        // deleted.
        d_->acceleratorFilter = qt::makeAcceleratorFilter(v);
        qApp->installEventFilter(d_->acceleratorFilter.get());
    }
}

void QtBackend::windowShown(Window& w) {
    WindowView* v = viewOf(w);
    if (!v) return;
    // Pane text still waiting for a flush is put in first, so the window does not come up with old
    // contents.
    flushPending();
    Syncing guard;
    v->top->show();
    v->top->activateWindow();
    showFocus(*v);
}

void QtBackend::windowDestroyed(Window& w) {
    WindowView* v = viewOf(w);
    if (!v) return;
    v->dead = true;
    for (const auto& [id, timer] : v->timers) timer->stop();
    d_->views.erase(&w);
    d_->endFinishedLoops();
    if (w.kind == WindowKind::main && d_->acceleratorFilter) {
        qApp->removeEventFilter(d_->acceleratorFilter.get());
        d_->acceleratorFilter.reset();
    }
    Syncing guard;
    // Dialogs it owns that are still alive in the model keep their widgets: they leave its
    // widget tree before it goes.
    for (QDialog* dialog : v->top->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        const WindowView* owned = qt::dialogView(dialog);
        if (!owned || owned->dead) continue;
        const bool shown = dialog->isVisible();
        dialog->setParent(nullptr, dialog->windowFlags());
        if (shown) dialog->show();
    }
    // The window may be destroyed from inside one of its own widgets' signals: it is hidden
    // now and deleted once control is back in the event loop.
    for (QWidget* child : v->top->findChildren<QWidget*>()) child->blockSignals(true);
    v->top->hide();
    v->top->deleteLater();
}

void QtBackend::captionChanged(Window& w) {
    if (WindowView* v = viewOf(w)) v->top->setWindowTitle(titleText(w.caption));
}

void QtBackend::controlChanged(Window& w, Control& c, Change what) {
    WindowView* v = viewOf(w);
    if (!v) return;
    const std::size_t i = indexOf(w, c);
    if (i >= v->controls.size()) return;
    ControlView& cv = v->controls[i];
    QWidget* widget = cv.widget;
    Syncing guard;
    if (cv.table && (what == Change::Columns || what == Change::Rows || what == Change::Selection)) {
        qt::showTableChange(*v, cv, c, what);
        return;
    }
    switch (what) {
    case Change::Text:
        if (cv.overlay) cv.overlay->clear();
        if (auto* pane = dynamic_cast<qt::PaneEdit*>(widget)) pane->clearPainting();
        showText(*v, cv, c);
        if (c.kind == ControlKind::Label || c.kind == ControlKind::CheckBox ||
            c.kind == ControlKind::RadioButton)
            placeControl(*v, i);
        return;
    case Change::Enabled:
        widget->setEnabled(c.enabled);
        return;
    case Change::Visible:
        widget->setVisible(c.visible);
        return;
    case Change::Checked:
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setChecked(c.checked);
        return;
    case Change::Limit:
        if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setMaxLength(lineEditMaxLength(c));
        return;
    case Change::ReadOnly:
        // A table reads it whenever a cell is to be edited.
        if (!cv.table) showReadOnly(widget, c.readOnly);
        return;
    case Change::Items:
        showItems(widget, c);
        showSelection(widget, c);
        return;
    case Change::Selection:
        showSelection(widget, c);
        return;
    case Change::Progress:
        qt::showProgress(widget, c);
        return;
    case Change::Columns:
    case Change::Rows:
        return;
    }
}

void QtBackend::focusChanged(Window& w) {
    WindowView* v = viewOf(w);
    if (!v) return;
    Syncing guard;
    showFocus(*v);
}

void QtBackend::menuChanged(Window& w) {
    if (WindowView* v = viewOf(w)) showMenuStates(w.menu, v->menu);
}

void QtBackend::runModalLoop(Window& w) {
    // A dialog can be over before its loop starts, and a loop begun then would wait for an end
    // that has already passed.
    if (w.ended || w.destroyed || !viewOf(w)) return;
    QEventLoop loop;
    d_->modalLoops.push_back(Impl::ModalFrame{&w, &loop});
    loop.exec(QEventLoop::DialogExec);
    // Loops nest strictly: a dialog opened from this one pushes and pops its frame within exec, so
    // the last frame is this call's own again.
    d_->modalLoops.pop_back();
}

// A quit posted before the loop starts keeps it from being entered. If exec returns for another
// reason, it is started again.
void QtBackend::runMainLoop() {
    while (!quitPosted()) QApplication::exec();
}

void QtBackend::pump() {
    // Panes typed into on every pass are shown at the screen's pace, not once a pass.
    d_->flushWhenDue();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // This pass handles what is there without waiting, so it does not rely on the check made when
    // a loop is about to block.
    d_->endFinishedLoops();
}

void QtBackend::wake() { d_->scheduleWake(); }

void QtBackend::Impl::scheduleWake() {
    // Several wakes before the queued call runs share that one call.
    if (wakeScheduled) return;
    wakeScheduled = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            Impl* d = Impl::current();
            if (!d) return;
            // Cleared before draining, so that an event posted during the drain can schedule a
            // wake of its own.
            d->wakeScheduled = false;
            // A refresh while the program waits delivers none of its posted events.
            if (d->holding > 0) {
                // Impl::refresh sees this flag once the outermost refresh has ended and schedules
                // the wake again.
                d->wakeHeld = true;
                return;
            }
            drainPostedEvents();
            d->endFinishedLoops();
            // Tested after the drain, since a drained event may be what posts the quit;
            // runMainLoop then leaves its while loop.
            if (quitPosted()) QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}

int QtBackend::messageBox(Window* owner, std::string_view text, std::string_view caption, Icon icon,
                          Buttons buttons, std::string_view detail) {
    flushPending();
    // The questions a file dialog asks about a name stand over it rather than over its owner.
    QWidget* parent = qt::shownFileDialog();
    if (!parent && owner) {
        // A box asked for while its owner is still being placed (at start-up) would stand where
        // the owner was before the window system moved it: it waits until the owner is shown.
        d_->awaitExposed(qt::viewOf(*owner));
        parent = windowWidget(*owner);
    }
    return qt::runMessageBox(parent, text, caption, icon, buttons, detail);
}

void QtBackend::beep() { QApplication::beep(); }

std::optional<std::string> QtBackend::fileDialog(Window* owner, const FileDialogRequest& request) {
    flushPending();
    return qt::runFileDialog(owner, owner ? windowWidget(*owner) : nullptr, request);
}

std::string QtBackend::fileNameText(const std::string& path) { return qt::fileNameText(path); }

void QtBackend::paint(Window& w, Control& c, std::span<const PaintOp> ops) {
    WindowView* v = viewOf(w);
    if (!v) return;
    ControlView& cv = v->controls[indexOf(w, c)];
    // Waiting text goes into the pane before the painting, so that a later flush does not bring it
    // in afterwards.
    flushPending();
    if (auto* pane = dynamic_cast<qt::PaneEdit*>(cv.widget)) {
        pane->setPainting(ops);
        return;
    }
    // The overlay is made at the first painting and reused for later ones; a text change clears it
    // but keeps the object.
    if (!cv.overlay) {
        cv.overlay = new PaintOverlay(cv.widget);
        cv.overlay->setFont(cv.widget->font());
    }
    cv.overlay->show(ops);
}

Rect QtBackend::formatRect(const Window& w, const Control& c) {
    const WindowView* v = viewOf(w);
    if (!v) return {};
    const QWidget* widget = v->controls[indexOf(w, c)].widget;
    QRect r = widget->contentsRect();
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget)) r = area->viewport()->geometry();
    // QRect's right and bottom are the last pixels inside, while this Rect ends one past them. For
    // left 1 and width 100, right() is 100 and the result 101, so right minus left gives the
    // width.
    return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

TextExtent QtBackend::textExtent(const Window& w, const Control& c, std::string_view text) {
    const QWidget* widget = controlWidget(w, c);
    if (!widget) return {};
    // The painting over a control draws in the control's font (PaintOverlay).
    const QFontMetrics fm(widget->font());
    return TextExtent{fm.horizontalAdvance(qt::toQt(text)), fm.lineSpacing()};
}

void QtBackend::setClipboard(std::string_view text) { QGuiApplication::clipboard()->setText(qt::toQt(text)); }

QWidget* QtBackend::windowWidget(const Window& w) {
    const WindowView* v = viewOf(w);
    return v ? v->top : nullptr;
}

QWidget* QtBackend::controlWidget(const Window& w, int id) {
    const WindowView* v = viewOf(w);
    if (!v) return nullptr;
    for (std::size_t i = 0; i < w.controls().size(); ++i)
        if (w.controls()[i].id == id) return v->controls[i].widget;
    return nullptr;
}

QWidget* QtBackend::controlWidget(const Window& w, const Control& c) {
    const WindowView* v = viewOf(w);
    const std::size_t i = indexOf(w, c);
    // A missing view or an index past the end gives null, which textExtent answers with an empty
    // extent.
    return v && i < v->controls.size() ? v->controls[i].widget : nullptr;
}

QMenuBar* QtBackend::menuBar(const Window& w) {
    const WindowView* v = viewOf(w);
    return v ? v->bar : nullptr;
}

QStatusBar* QtBackend::statusBar(const Window& w) {
    const WindowView* v = viewOf(w);
    return v ? v->status : nullptr;
}

BaseUnits QtBackend::baseUnits(const Window& w) {
    const WindowView* v = viewOf(w);
    return v ? v->base : BaseUnits{};
}

}  // namespace ui
