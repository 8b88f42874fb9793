#include "platform/ui/qt/qt_backend.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/ui/qt/qt_dialogs.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/qt/qt_widgets.h"

namespace ui {

using qt::fromQt;
using qt::GreyFrame;
using qt::GroupFrame;
using qt::ModelCheckBox;
using qt::ModelRadioButton;
using qt::PaintOverlay;
using qt::toQt;

namespace {

// Model-to-view updates run inside this guard so that the signals they cause are not taken for
// user input.
int syncDepth = 0;
struct Syncing {
    Syncing() { ++syncDepth; }
    ~Syncing() { --syncDepth; }
    Syncing(const Syncing&) = delete;
    Syncing& operator=(const Syncing&) = delete;
};

// A static text shows "&&" as "&" and drops the single "&" that marks a mnemonic letter.
QString staticText(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += QChar(static_cast<unsigned char>(text[i]));
    }
    return out;
}

// A multi-line pane breaks lines at "\n"; the "\r" of a "\r\n" pair is not shown.
QString paneText(std::string_view text) {
    QString out = toQt(text);
    out.remove(QLatin1Char('\r'));
    return out;
}

// Qt reads "[*]" in a window title as the modified mark; doubled it is shown as written.
QString titleText(std::string_view text) {
    QString out = toQt(text);
    out.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return out;
}

}  // namespace

// --- The view of one window -----------------------------------------------------------------

struct ControlView {
    QWidget* widget = nullptr;
    PaintOverlay* overlay = nullptr;
    std::string shown;   // multi-line panes: the model text as last shown
    bool dirty = false;  // multi-line panes: a text change waits for the next flush
};

struct MenuNode {
    QAction* action = nullptr;
    std::vector<MenuNode> items;
};

// Owned by the top-level widget, so that it lives exactly as long as the widgets that use it.
class WindowView final : public QObject {
public:
    WindowView(Window& w, QWidget* topWidget) : QObject(topWidget), window(&w), top(topWidget) {}

    Window* window;
    QWidget* top;
    QWidget* client = nullptr;  // the area the controls are placed in
    QMenuBar* bar = nullptr;
    std::vector<ControlView> controls;  // parallel to window->controls()
    std::vector<MenuNode> menu;         // parallel to window->menu
    BaseUnits base{};
    bool dead = false;
};

struct QtBackend::Impl {
    struct ModalFrame {
        Window* window;
        QEventLoop* loop;
    };
    std::vector<ModalFrame> modalLoops;
    std::vector<QPointer<WindowView>> dirtyViews;  // views with multi-line text still to show
    bool flushScheduled = false;
    bool wakeScheduled = false;
    std::unique_ptr<QObject> acceleratorFilter;
    QMetaObject::Connection aboutToBlock;

    // Ends every modal loop whose dialog has ended or gone.
    void endFinishedLoops() {
        for (const ModalFrame& frame : modalLoops)
            if (frame.window->ended || frame.window->destroyed) frame.loop->exit();
    }

    void scheduleFlush(WindowView* v) {
        dirtyViews.emplace_back(v);
        if (flushScheduled) return;
        flushScheduled = true;
        QTimer::singleShot(0, qApp, [] {
            if (QtBackend::Impl* d = current()) d->flush();
        });
    }

    void flush();

    static Impl* current();
};

namespace {

QtBackend* theBackend = nullptr;

WindowView* viewOf(const Window& w) { return static_cast<WindowView*>(w.view); }

std::size_t indexOf(const Window& w, const Control& c) {
    return static_cast<std::size_t>(&c - w.controls().data());
}

// Runs one user action against the model unless the view is gone or the change came from the
// model itself, then ends the modal loops the action finished.
template <class F>
void act(WindowView* v, F&& f) {
    if (syncDepth > 0 || !v || v->dead) return;
    f(*v->window);
    if (QtBackend::Impl* d = QtBackend::Impl::current()) d->endFinishedLoops();
}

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

QFont templateFont(const Window& w) {
    QFont f(QFont::substitute(toQt(w.fontName.empty() ? std::string("MS Sans Serif") : w.fontName)));
    f.setPointSize(w.pointSize > 0 ? w.pointSize : 8);
    return f;
}

BaseUnits baseUnitsOf(const QFont& f) {
    const QFontMetrics fm(f);
    const int advance =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return BaseUnits{baseUnitX(advance), fm.height()};
}

QRect pixelsOf(const Rect& r, BaseUnits b) {
    const int x = unitsToPixelsX(r.left, b);
    const int y = unitsToPixelsY(r.top, b);
    return QRect(x, y, unitsToPixelsX(r.right, b) - x, unitsToPixelsY(r.bottom, b) - y);
}

Qt::Alignment labelAlignment(unsigned st) {
    if (st & style::centered) return Qt::AlignHCenter | Qt::AlignTop;
    if (st & style::right) return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

// The length the user may type: the model's limit, but never below the text already there (the
// program may set a longer text, which must stay whole on screen).
int lineEditMaxLength(const Control& c) {
    const int length = static_cast<int>(std::min<std::size_t>(c.text.size(), 1 << 30));
    if (c.limit <= 0) return std::max(32767, length);
    return std::max(c.limit, length);
}

// A read-only edit has the window's background, as the user expects of a field he cannot type in.
void showReadOnly(QWidget* edit, bool readOnly) {
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->setReadOnly(readOnly);
    if (auto* pane = qobject_cast<QPlainTextEdit*>(edit)) pane->setReadOnly(readOnly);
    QPalette p = edit->palette();
    const QPalette standard = QApplication::palette(edit);
    p.setColor(QPalette::Base, standard.color(readOnly ? QPalette::Window : QPalette::Base));
    edit->setPalette(p);
}

void showItems(QWidget* widget, const Control& c) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(c.items.size()));
    for (const std::string& s : c.items) items.append(toQt(s));
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->clear();
        list->addItems(items);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->clear();
        combo->addItems(items);
    }
}

void showSelection(QWidget* widget, const Control& c) {
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->setCurrentRow(c.selection);
        if (c.selection < 0) list->clearSelection();
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->setCurrentIndex(c.selection);
}

void showPaneText(ControlView& cv, const Control& c) {
    auto* pane = static_cast<QPlainTextEdit*>(cv.widget);
    cv.dirty = false;
    if (cv.shown == c.text) return;
    // Text added at the end (the monitors type a byte at a time) is inserted, not set anew.
    const bool appended = !cv.shown.empty() && c.text.size() > cv.shown.size() &&
                          c.text.compare(0, cv.shown.size(), cv.shown) == 0;
    if (appended) {
        QTextCursor cursor(pane->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(paneText(std::string_view(c.text).substr(cv.shown.size())));
        pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
    } else {
        pane->setPlainText(paneText(c.text));
    }
    cv.shown = c.text;
}

// Shows the text of one control; a multi-line pane's text waits for the next flush.
void showText(WindowView& v, ControlView& cv, const Control& c) {
    QWidget* widget = cv.widget;
    switch (c.kind) {
    case ControlKind::Label:
        static_cast<QLabel*>(widget)->setText(staticText(c.text));
        return;
    case ControlKind::GroupBox:
        static_cast<QGroupBox*>(widget)->setTitle(toQt(c.text));
        return;
    case ControlKind::Button:
    case ControlKind::DefaultButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        static_cast<QAbstractButton*>(widget)->setText(toQt(c.text));
        return;
    case ControlKind::Edit:
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            const QString text = toQt(c.text);
            line->setMaxLength(lineEditMaxLength(c));
            if (line->text() != text) line->setText(text);
            return;
        }
        if (!cv.dirty) {
            cv.dirty = true;
            QtBackend::Impl::current()->scheduleFlush(&v);
        }
        return;
    default:
        return;
    }
}

QWidget* makeControl(WindowView& v, std::size_t index) {
    Window& w = *v.window;
    const Control& c = w.controls()[index];
    WindowView* pv = &v;
    const int id = c.id;
    QWidget* parent = v.client;
    QWidget* widget = nullptr;
    switch (c.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(labelAlignment(c.style));
        widget = label;
        break;
    }
    case ControlKind::Frame:
        widget = new GreyFrame(parent);
        break;
    case ControlKind::GroupBox:
        widget = new GroupFrame(parent);
        widget->setFocusPolicy(Qt::NoFocus);
        break;
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        button->setDefault(c.kind == ControlKind::DefaultButton);
        QObject::connect(button, &QPushButton::clicked, button,
                         [pv, id] { act(pv, [id](Window& win) { user::click(win, id); }); });
        widget = button;
        break;
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        QAbstractButton* button = c.kind == ControlKind::CheckBox
                                      ? static_cast<QAbstractButton*>(new ModelCheckBox(QString(), parent))
                                      : new ModelRadioButton(QString(), parent);
        button->setChecked(c.checked);
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [pv, id] { act(pv, [id](Window& win) { user::click(win, id); }); });
        widget = button;
        break;
    }
    case ControlKind::Edit:
        if (c.style & style::multiline) {
            auto* pane = new QPlainTextEdit(parent);
            pane->setLineWrapMode((c.style & style::autoHScroll) ? QPlainTextEdit::NoWrap
                                                                 : QPlainTextEdit::WidgetWidth);
            pane->setVerticalScrollBarPolicy((c.style & style::vScroll) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
            pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            QObject::connect(pane, &QPlainTextEdit::textChanged, pane, [pv, id, pane, index] {
                if (syncDepth > 0 || pv->dead || pane->isReadOnly()) return;
                const std::string typed = fromQt(pane->toPlainText());
                // The pane shows what was typed already; only a text the model cuts is set anew.
                pv->controls[index].shown = typed;
                act(pv, [&](Window& win) { user::setText(win, id, typed); });
            });
            widget = pane;
        } else {
            auto* line = new QLineEdit(parent);
            QObject::connect(line, &QLineEdit::textEdited, line, [pv, id](const QString& text) {
                act(pv, [&](Window& win) { user::setText(win, id, fromQt(text)); });
            });
            widget = line;
        }
        showReadOnly(widget, c.readOnly);
        break;
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setUniformItemSizes(true);
        list->setVerticalScrollBarPolicy((c.style & style::vScroll) ? Qt::ScrollBarAsNeeded
                                                                    : Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A row the user selects (mouse, arrow keys, typing) becomes the model's selection. Qt
        // also moves its current row by itself, to the first row when a list without a selection
        // gets the focus; that selects nothing and is no user action.
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [pv, id, list] {
            const QList<QListWidgetItem*> chosen = list->selectedItems();
            if (!chosen.isEmpty()) {
                const int row = list->row(chosen.first());
                act(pv, [&](Window& win) { user::select(win, id, row); });
                return;
            }
            // The user cannot take the selection away (a single-selection list keeps one row).
            if (syncDepth > 0 || pv->dead) return;
            if (const Control* c = pv->window->find(id)) {
                Syncing guard;
                showSelection(list, *c);
            }
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [pv, id, list](QListWidgetItem* item) {
            const int row = list->row(item);
            act(pv, [&](Window& win) { user::doubleClick(win, id, row); });
        });
        widget = list;
        break;
    }
    case ControlKind::DropDownList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        QObject::connect(combo, &QComboBox::activated, combo, [pv, id](int index) {
            act(pv, [&](Window& win) { user::select(win, id, index); });
        });
        widget = combo;
        break;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(parent);
        label->setPixmap(programIcon().pixmap(32, 32));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = label;
        break;
    }
    }
    return widget;
}

bool surrounds(ControlKind k) { return k == ControlKind::Frame || k == ControlKind::GroupBox; }

// A left-aligned label, check box or radio button whose text is wider in the substitute font
// than the place its template gives runs on into the free space to its right, up to the next
// control on its line or the end of the frame around it, rather than being cut.
int fittedWidth(const WindowView& v, std::size_t index, const QRect& r, const QWidget* widget) {
    const auto& cs = v.window->controls();
    const Control& c = cs[index];
    const bool grows = c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton ||
                       (c.kind == ControlKind::Label && !(c.style & (style::centered | style::right)));
    const int needed = widget->sizeHint().width();
    if (!grows || needed <= r.width()) return r.width();
    int limit = v.client->width();
    for (std::size_t j = 0; j < cs.size(); ++j) {
        if (j == index) continue;
        QRect o = pixelsOf(cs[j].place, v.base);
        if (cs[j].kind == ControlKind::DropDownList) o.setHeight(v.controls[j].widget->sizeHint().height());
        if (surrounds(cs[j].kind) && o.contains(r)) {
            limit = std::min(limit, o.right() - 2);
            continue;
        }
        const bool sameLine = o.top() <= r.bottom() && o.bottom() >= r.top();
        if (sameLine && o.left() > r.center().x()) limit = std::min(limit, o.left() - 1);
    }
    return std::clamp(needed, r.width(), std::max(r.width(), limit - r.left()));
}

void placeControl(WindowView& v, std::size_t index) {
    const Control& c = v.window->controls()[index];
    QWidget* widget = v.controls[index].widget;
    QRect r = pixelsOf(c.place, v.base);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The template's height includes the dropped-down list; the closed box is as high as
        // its font needs, and the list shows as many items as the template's height holds.
        const int closed = combo->sizeHint().height();
        const int itemHeight = std::max(1, QFontMetrics(combo->font()).height() + 2);
        combo->setMaxVisibleItems(std::max(1, (r.height() - closed) / itemHeight));
        r.setHeight(closed);
    }
    if (c.kind == ControlKind::Icon) r.setSize(QSize(32, 32));
    r.setWidth(fittedWidth(v, index, r, widget));
    widget->setGeometry(r);
    // A scroll area lays out its viewport on a resize event, which a hidden widget gets only
    // when shown; the text area must be right before that (formatRect).
    if (qobject_cast<QAbstractScrollArea*>(widget)) {
        QResizeEvent resized(r.size(), QSize());
        QCoreApplication::sendEvent(widget, &resized);
    }
}

void buildMenu(WindowView& v, QWidget* into, const std::vector<MenuEntry>& entries,
               std::vector<MenuNode>& nodes) {
    WindowView* pv = &v;
    for (const MenuEntry& e : entries) {
        MenuNode node;
        if (!e.items.empty()) {
            QMenu* sub = nullptr;
            if (auto* bar = qobject_cast<QMenuBar*>(into))
                sub = bar->addMenu(toQt(e.text));
            else
                sub = static_cast<QMenu*>(into)->addMenu(toQt(e.text));
            node.action = sub->menuAction();
            buildMenu(v, sub, e.items, node.items);
        } else if (e.id == 0 && e.text.empty()) {
            if (auto* menu = qobject_cast<QMenu*>(into)) node.action = menu->addSeparator();
        } else {
            node.action = new QAction(toQt(e.text), into);
            into->addAction(node.action);
            const int id = e.id;
            QObject::connect(node.action, &QAction::triggered, node.action,
                             [pv, id] { act(pv, [id](Window& win) { user::menuCommand(win, id); }); });
        }
        if (node.action) node.action->setEnabled(e.enabled);
        nodes.push_back(std::move(node));
    }
}

void showMenuStates(const std::vector<MenuEntry>& entries, std::vector<MenuNode>& nodes) {
    for (std::size_t i = 0; i < entries.size() && i < nodes.size(); ++i) {
        if (nodes[i].action) nodes[i].action->setEnabled(entries[i].enabled);
        showMenuStates(entries[i].items, nodes[i].items);
    }
}

void showFocus(WindowView& v) {
    const Window& w = *v.window;
    for (std::size_t i = 0; i < w.controls().size(); ++i)
        if (w.controls()[i].id == w.focus && w.focus != 0) {
            v.controls[i].widget->setFocus(Qt::OtherFocusReason);
            return;
        }
}

}  // namespace

QtBackend::Impl* QtBackend::Impl::current() { return theBackend ? theBackend->d_.get() : nullptr; }

void QtBackend::Impl::flush() {
    flushScheduled = false;
    std::vector<QPointer<WindowView>> views;
    views.swap(dirtyViews);
    Syncing guard;
    for (const QPointer<WindowView>& v : views) {
        if (!v || v->dead) continue;
        for (std::size_t i = 0; i < v->controls.size(); ++i)
            if (v->controls[i].dirty) showPaneText(v->controls[i], v->window->controls()[i]);
    }
}

// --- Backend ----------------------------------------------------------------------------------

QtBackend::QtBackend() : d_(std::make_unique<Impl>()) { theBackend = this; }

QtBackend::~QtBackend() {
    if (d_->aboutToBlock) QObject::disconnect(d_->aboutToBlock);
    if (theBackend == this) theBackend = nullptr;
}

void QtBackend::flushPending() { d_->flush(); }

void QtBackend::windowCreated(Window& w) {
    Syncing guard;
    // A dialog whose procedure ends it from somewhere other than user input (a posted event, a
    // timer) is noticed when the loop next waits.
    if (!d_->aboutToBlock)
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            d_->aboutToBlock =
                QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
                    if (Impl* d = Impl::current()) d->endFinishedLoops();
                });

    const QFont font = templateFont(w);
    const BaseUnits base = baseUnitsOf(font);
    const QSize clientSize(unitsToPixelsX(w.place.right - w.place.left, base),
                           unitsToPixelsY(w.place.bottom - w.place.top, base));
    QWidget* ownerTop = w.owner ? windowWidget(*w.owner) : nullptr;

    QWidget* top = nullptr;
    WindowView* v = nullptr;
    if (w.mainWindow) {
        auto* main = new MainWidget;
        top = main;
        v = new WindowView(w, top);
        main->view = v;
    } else {
        auto* dialog = new DialogWidget(ownerTop);
        top = dialog;
        v = new WindowView(w, top);
        dialog->view = v;
        dialog->setModal(false);
        if (w.modal) dialog->setWindowModality(Qt::ApplicationModal);
    }
    w.view = v;
    v->base = base;
    top->setFont(font);
    top->setWindowIcon(programIcon());
    top->setWindowTitle(titleText(w.caption));

    int menuHeight = 0;
    if (!w.menu.empty()) {
        v->bar = new QMenuBar(top);
        buildMenu(*v, v->bar, w.menu, v->menu);
        menuHeight = v->bar->sizeHint().height();
        v->bar->setGeometry(0, 0, clientSize.width(), menuHeight);
    }
    v->client = new QWidget(top);
    v->client->setGeometry(0, menuHeight, clientSize.width(), clientSize.height());
    top->setFixedSize(clientSize.width(), clientSize.height() + menuHeight);
    if (ownerTop && !w.mainWindow) {
        const QWidget* ownerClient = viewOf(*w.owner) ? viewOf(*w.owner)->client : ownerTop;
        top->move(ownerClient->mapToGlobal(
            QPoint(unitsToPixelsX(w.place.left, base), unitsToPixelsY(w.place.top, base))));
    }

    auto& cs = w.controls();
    v->controls.resize(cs.size());
    for (std::size_t i = 0; i < cs.size(); ++i) v->controls[i].widget = makeControl(*v, i);
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const Control& c = cs[i];
        ControlView& cv = v->controls[i];
        showText(*v, cv, c);
        placeControl(*v, i);
        if (c.kind == ControlKind::ListBox || c.kind == ControlKind::DropDownList) {
            showItems(cv.widget, c);
            showSelection(cv.widget, c);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(cv.widget)) button->setChecked(c.checked);
        cv.widget->setEnabled(c.enabled);
        cv.widget->setVisible(c.visible);
        if (cv.widget->focusPolicy() != Qt::NoFocus) new FocusWatch(v, c.id, cv.widget);
    }
    // Frames and group boxes surround other controls without being their parents: they lie
    // beneath them, in template order.
    for (std::size_t i = cs.size(); i-- > 0;)
        if (surrounds(cs[i].kind)) v->controls[i].widget->lower();

    if (w.mainWindow) {
        d_->acceleratorFilter = std::make_unique<AcceleratorFilter>(v);
        qApp->installEventFilter(d_->acceleratorFilter.get());
    }
}

void QtBackend::windowShown(Window& w) {
    WindowView* v = viewOf(w);
    if (!v) return;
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
    w.view = nullptr;
    d_->endFinishedLoops();
    if (w.mainWindow && d_->acceleratorFilter) {
        qApp->removeEventFilter(d_->acceleratorFilter.get());
        d_->acceleratorFilter.reset();
    }
    Syncing guard;
    // Dialogs it owns that are still alive in the model keep their widgets: they leave its
    // widget tree before it goes.
    for (QDialog* dialog : v->top->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        const auto* owned = dynamic_cast<DialogWidget*>(dialog);
        if (!owned || !owned->view || owned->view->dead) continue;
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
    switch (what) {
    case Change::Text:
        if (cv.overlay) cv.overlay->clear();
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
        showReadOnly(widget, c.readOnly);
        return;
    case Change::Items:
        showItems(widget, c);
        showSelection(widget, c);
        return;
    case Change::Selection:
        showSelection(widget, c);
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
    if (w.ended || w.destroyed || !viewOf(w)) return;
    QEventLoop loop;
    d_->modalLoops.push_back(Impl::ModalFrame{&w, &loop});
    loop.exec(QEventLoop::DialogExec);
    d_->modalLoops.pop_back();
}

void QtBackend::runMainLoop() {
    while (!quitPosted()) QApplication::exec();
}

void QtBackend::pump() {
    flushPending();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    d_->endFinishedLoops();
}

void QtBackend::wake() {
    if (d_->wakeScheduled) return;
    d_->wakeScheduled = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            Impl* d = Impl::current();
            if (!d) return;
            d->wakeScheduled = false;
            drainPostedEvents();
            d->endFinishedLoops();
            if (quitPosted()) QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}

int QtBackend::messageBox(Window* owner, std::string_view text, std::string_view caption, Icon icon,
                          Buttons buttons) {
    flushPending();
    return qt::runMessageBox(owner ? windowWidget(*owner) : nullptr, text, caption, icon, buttons);
}

void QtBackend::beep() { QApplication::beep(); }

std::optional<std::string> QtBackend::fileDialog(Window* owner, const FileDialogRequest& request) {
    flushPending();
    return qt::runFileDialog(owner ? windowWidget(*owner) : nullptr, request);
}

void QtBackend::paint(Window& w, Control& c, std::span<const PaintOp> ops) {
    WindowView* v = viewOf(w);
    if (!v) return;
    ControlView& cv = v->controls[indexOf(w, c)];
    flushPending();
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
    return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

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
    return v && i < v->controls.size() ? v->controls[i].widget : nullptr;
}

QMenuBar* QtBackend::menuBar(const Window& w) {
    const WindowView* v = viewOf(w);
    return v ? v->bar : nullptr;
}

BaseUnits QtBackend::baseUnits(const Window& w) {
    const WindowView* v = viewOf(w);
    return v ? v->base : BaseUnits{};
}

// --- Application set-up and screenshots --------------------------------------------------------

void prepareApplication(QApplication& app) {
    QApplication::setStyle(new qt::TemplateStyle);
    // The templates name these faces; Liberation Sans has Arial's metrics, so their texts fit
    // the places the templates give them.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
    // The main window's procedure ends the program by posting a quit, not Qt's last-window rule.
    app.setQuitOnLastWindowClosed(false);
}

int runWithQtBackend(int argc, char** argv, const std::function<int()>& body) {
    QApplication app(argc, argv);
    prepareApplication(app);
    QtBackend backend;
    setBackend(&backend);
    const int result = body();
    resetWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setBackend(nullptr);
    return result;
}

bool saveScreenshot(Window& w, const std::string& path) {
    QWidget* top = QtBackend::windowWidget(w);
    if (!top) return false;
    if (QtBackend::Impl* d = QtBackend::Impl::current()) d->flush();
    QCoreApplication::processEvents();
    return top->grab().save(toQt(path), "PNG");
}

}  // namespace ui
