// Input: user actions reach the model through act(); the focus the user gives, the main window's
// accelerator keys, and the close box, Escape and Enter of the top-level widgets.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <optional>

#include "platform/ui/qt/qt_internal.h"

namespace ui::qt {

int syncDepth = 0;

void act(WindowView* v, const std::function<void(Window&)>& f) {
    if (syncDepth > 0 || !v || v->dead) return;
    f(*v->window);
    if (QtBackend::Impl* d = QtBackend::Impl::current()) d->endFinishedLoops();
}

namespace {

// Focus that the user gives (mouse, Tab, mnemonic) is reported to the model; focus that Qt moves
// by itself (window activation, popups, the program's own setFocus) is not.
class FocusWatch final : public QObject {
public:
    FocusWatch(WindowView* v, int id, QWidget* w) : QObject(w), view_(v), id_(id) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::FocusIn) return false;
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
            r == Qt::ShortcutFocusReason)
            act(view_, [this](Window& w) { user::focus(w, id_); });
        return false;
    }

private:
    WindowView* view_;
    int id_;
};

// The keys of the main window's accelerator table go to the model before any widget sees them,
// so Qt's own Tab focus chain never runs there.
class AcceleratorFilter final : public QObject {
public:
    explicit AcceleratorFilter(WindowView* v) : view_(v) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        if (!view_ || view_->dead || static_cast<QWidget*>(o)->window() != view_->top) return false;
        const auto* ke = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
        std::optional<Key> key;
        switch (ke->key()) {
        case Qt::Key_Tab:
            if (mods == Qt::NoModifier) key = Key::Tab;
            break;
        case Qt::Key_Backtab:
            return true;  // no accelerator, and Qt's focus chain must not run either
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods == Qt::NoModifier) key = Key::Enter;
            break;
        case Qt::Key_Delete:
            if (mods == Qt::NoModifier) key = Key::Delete;
            break;
        case Qt::Key_X:
            if (mods == Qt::AltModifier) key = Key::AltX;
            break;
        default:
            break;
        }
        if (!key) return false;
        bool handled = false;
        act(view_.data(), [&](Window& w) { handled = user::key(w, *key); });
        return handled || *key == Key::Tab;
    }

private:
    QPointer<WindowView> view_;
};

// The main window: its close box asks the model, whose procedure decides and destroys it.
class MainWidget final : public QWidget {
public:
    MainWidget()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint) {}
    WindowView* view = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        act(view, [](Window& w) { user::close(w); });
    }
};

// A modal or modeless dialog: Escape and the close box mean Cancel, Enter presses the default
// (or focused) button; the model decides each.
class DialogWidget final : public QDialog {
public:
    explicit DialogWidget(QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {}
    WindowView* view = nullptr;

    void reject() override {
        act(view, [](Window& w) { user::close(w); });
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier && e->key() == Qt::Key_Escape) {
            act(view, [](Window& w) { user::key(w, Key::Escape); });
            return;
        }
        if (mods == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            act(view, [](Window& w) { user::key(w, Key::Enter); });
            return;
        }
        e->ignore();
    }

    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        act(view, [](Window& w) { user::close(w); });
    }
};

}  // namespace

void watchFocus(WindowView* v, int id, QWidget* widget) { new FocusWatch(v, id, widget); }

std::unique_ptr<QObject> makeAcceleratorFilter(WindowView* v) {
    return std::make_unique<AcceleratorFilter>(v);
}

WindowView* makeTopWidget(Window& w, QWidget* ownerTop) {
    if (w.mainWindow) {
        auto* main = new MainWidget;
        main->view = new WindowView(w, main);
        return main->view;
    }
    auto* dialog = new DialogWidget(ownerTop);
    dialog->view = new WindowView(w, dialog);
    dialog->setModal(false);
    if (w.modal) dialog->setWindowModality(Qt::ApplicationModal);
    return dialog->view;
}

WindowView* dialogView(QDialog* dialog) {
    const auto* own = dynamic_cast<DialogWidget*>(dialog);
    return own ? own->view : nullptr;
}

}  // namespace ui::qt
