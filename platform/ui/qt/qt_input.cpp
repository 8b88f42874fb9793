// Input: user actions reach the model through act(); the focus the user gives, the main window's
// accelerator keys, the arrow keys on radio buttons, and the close box, Escape, Enter and the
// Tab cycle of the top-level widgets.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <optional>
#include <span>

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

// A Qt key pressed with exactly these modifiers (the keypad modifier aside): this key of the model.
struct KeyMeaning {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    Key key;
};

constexpr KeyMeaning arrowKeys[] = {
    {Qt::Key_Left, Qt::NoModifier, Key::Left},
    {Qt::Key_Right, Qt::NoModifier, Key::Right},
    {Qt::Key_Up, Qt::NoModifier, Key::Up},
    {Qt::Key_Down, Qt::NoModifier, Key::Down},
};

// The keys of an accelerator table (the main window's, and Shift+Tab, which it could hold; a
// dialog's own keys).
constexpr KeyMeaning acceleratorKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier, Key::Tab},
    {Qt::Key_Tab, Qt::ShiftModifier, Key::ShiftTab},
    {Qt::Key_Backtab, Qt::ShiftModifier, Key::ShiftTab},
    {Qt::Key_Backtab, Qt::NoModifier, Key::ShiftTab},
    {Qt::Key_Return, Qt::NoModifier, Key::Enter},
    {Qt::Key_Enter, Qt::NoModifier, Key::Enter},
    {Qt::Key_Delete, Qt::NoModifier, Key::Delete},
    {Qt::Key_X, Qt::AltModifier, Key::AltX},
    {Qt::Key_N, Qt::ControlModifier, Key::CtrlN},
    {Qt::Key_O, Qt::ControlModifier, Key::CtrlO},
    {Qt::Key_S, Qt::ControlModifier, Key::CtrlS},
    {Qt::Key_F3, Qt::NoModifier, Key::F3},
    {Qt::Key_F3, Qt::ShiftModifier, Key::ShiftF3},
    {Qt::Key_C, Qt::ControlModifier, Key::CtrlC},
};

std::optional<Key> keyOf(const QKeyEvent& e, std::span<const KeyMeaning> meanings) {
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    for (const KeyMeaning& m : meanings)
        if (m.qtKey == e.key() && m.modifiers == mods) return m.key;
    return std::nullopt;
}

// The arrow keys on a radio button go to the model's group rule, never to Qt's own moving of
// the focus between buttons, which moves it without checking anything.
class ArrowWatch final : public QObject {
public:
    ArrowWatch(WindowView* v, QWidget* radio) : QObject(radio), view_(v) { radio->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const std::optional<Key> key = keyOf(*static_cast<QKeyEvent*>(e), arrowKeys);
        if (!key) return false;
        act(view_, [&](Window& w) { user::key(w, *key); });
        return true;
    }

private:
    WindowView* view_;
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
        const std::optional<Key> key = keyOf(*static_cast<QKeyEvent*>(e), acceleratorKeys);
        if (!key) return false;
        bool handled = false;
        act(view_.data(), [&](Window& w) { handled = user::key(w, *key); });
        // Qt's focus chain must not run here: the procedure has its own Tab cycle.
        return handled || *key == Key::Tab || *key == Key::ShiftTab;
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
    // Tab and Shift+Tab from any control that does not keep them walk the model's cycle, in
    // which a radio group is one stop. When the program hides or disables the control with the
    // focus, Qt moves the focus on by itself.
    bool focusNextPrevChild(bool next) override {
        if (syncDepth > 0 || !view || view->dead) return QDialog::focusNextPrevChild(next);
        act(view, [next](Window& w) { user::key(w, next ? Key::Tab : Key::ShiftTab); });
        return true;
    }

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
        // A key of the dialog's own accelerators that its focused control did not take.
        if (const std::optional<Key> key = windowAccelerator(view, *e)) {
            act(view, [&](Window& w) { user::key(w, *key); });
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

std::optional<Key> windowAccelerator(const WindowView* v, const QKeyEvent& e) {
    if (!v || v->dead) return std::nullopt;
    const std::optional<Key> key = keyOf(e, acceleratorKeys);
    if (!key || !hasAccelerator(*v->window, *key)) return std::nullopt;
    return key;
}

void watchFocus(WindowView* v, int id, QWidget* widget) { new FocusWatch(v, id, widget); }

void watchArrows(WindowView* v, QWidget* radio) { new ArrowWatch(v, radio); }

std::unique_ptr<QObject> makeAcceleratorFilter(WindowView* v) {
    return std::make_unique<AcceleratorFilter>(v);
}

WindowView* makeTopWidget(Window& w, QWidget* ownerTop) {
    if (w.kind == WindowKind::main) {
        auto* main = new MainWidget;
        main->view = new WindowView(w, main);
        return main->view;
    }
    auto* dialog = new DialogWidget(ownerTop);
    dialog->view = new WindowView(w, dialog);
    dialog->setModal(false);
    // A resizable modeless window is an ordinary window with the title bar of one; owned, it
    // stays above its owner without blocking it.
    if (w.kind == WindowKind::modeless && resizable(w))
        dialog->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                               Qt::WindowCloseButtonHint);
    if (w.kind == WindowKind::modal) dialog->setWindowModality(Qt::ApplicationModal);
    return dialog->view;
}

WindowView* dialogView(QDialog* dialog) {
    const auto* own = dynamic_cast<DialogWidget*>(dialog);
    return own ? own->view : nullptr;
}

}  // namespace ui::qt
