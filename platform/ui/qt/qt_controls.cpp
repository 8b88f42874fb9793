// The control widgets: one widget for each kind of control, and the model's text, items,
// selection and read-only state shown on it.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/qt/qt_internal.h"
#include "platform/ui/qt/qt_text.h"

namespace ui::qt {

namespace {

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

Qt::Alignment labelAlignment(unsigned st) {
    if (st & style::centered) return Qt::AlignHCenter | Qt::AlignTop;
    if (st & style::right) return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

// The length the user may type: the model's limit, but never below the text already there (the
// program may set a longer text, which must stay whole on screen).
int lineEditMaxLength(const Control& c) {
    const int length = static_cast<int>(std::min<std::size_t>(c.text.size(), 1 << 30));
    if (c.limit <= 0) return std::max(32767, length);
    return std::max(c.limit, length);
}

// A read-only edit has the window's background, as the user expects of a field he cannot type in.
// A fixed-pitch pane is a display the program types into (a monitor's) and keeps the white of
// an edit, as the paintings over it do.
void showReadOnly(QWidget* edit, bool readOnly) {
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->setReadOnly(readOnly);
    if (auto* pane = qobject_cast<QPlainTextEdit*>(edit)) pane->setReadOnly(readOnly);
    if (auto* pane = dynamic_cast<PaneEdit*>(edit); pane && pane->fixedPitch()) return;
    QPalette p = edit->palette();
    const QPalette standard = QApplication::palette(edit);
    p.setColor(QPalette::Base, standard.color(readOnly ? QPalette::Window : QPalette::Base));
    edit->setPalette(p);
}

// A progress bar repaints by itself only once its value has moved by a chunk's width (9 pixels of
// the style, 13 % of the small bar of the transfers), so that it lagged its percentage text: it
// is asked to repaint at every change.
void showProgress(QWidget* bar, const Control& c) {
    auto* progress = qobject_cast<QProgressBar*>(bar);
    if (!progress || progress->value() == c.progress) return;
    progress->setValue(c.progress);
    progress->update();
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

// The field of an editable combo is set only when it shows another text.
void showFieldText(QComboBox* combo, const std::string& text) {
    const QString shown = toQt(text);
    if (combo->currentText() != shown) combo->setEditText(shown);
}

void showSelection(QWidget* widget, const Control& c) {
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->setCurrentRow(c.selection);
        if (c.selection < 0) list->clearSelection();
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo) return;
    combo->setCurrentIndex(c.selection);
    if (combo->isEditable()) showFieldText(combo, c.text);
}

void showPaneText(ControlView& cv, const Control& c) {
    auto* pane = static_cast<PaneEdit*>(cv.widget);
    cv.dirty = false;
    if (cv.shown.size() == c.text.size() && cv.shown == c.text) return;
    // Text added at the end (the monitors type a byte at a time) is inserted, and only what is
    // new is copied; a flush comes at most at the screen's pace, so the check of what is shown
    // already is made once a flush, not once a byte.
    const bool appended = !cv.shown.empty() && c.text.size() > cv.shown.size() &&
                          c.text.compare(0, cv.shown.size(), cv.shown) == 0;
    if (!appended) {
        pane->showText(paneText(c.text));
        cv.shown = c.text;
        return;
    }
    const std::string_view added = std::string_view(c.text).substr(cv.shown.size());
    pane->showAppended(paneText(added));
    pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
    cv.shown.append(added);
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
            QtBackend::Impl::current()->scheduleFlush(&v, (c.style & style::fixedPitch) != 0);
        }
        return;
    case ControlKind::DropDown:
        showFieldText(static_cast<QComboBox*>(widget), c.text);
        return;
    default:
        return;
    }
}

namespace {

QWidget* makeLabel(QWidget* parent, const Control& c) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(labelAlignment(c.style));
    return label;
}

QWidget* makeIcon(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(programIcon().pixmap(32, 32));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The percentage stands in a text of its own beside the bar, so the bar shows none.
QWidget* makeProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    return bar;
}

QWidget* makeGroupBox(QWidget* parent) {
    auto* group = new GroupFrame(parent);
    group->setFocusPolicy(Qt::NoFocus);
    return group;
}

void reportClicks(WindowView* v, int id, QAbstractButton* button) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [v, id] { act(v, [id](Window& win) { user::click(win, id); }); });
}

QWidget* makePushButton(WindowView* v, const Control& c) {
    auto* button = new QPushButton(v->client);
    button->setAutoDefault(false);
    button->setDefault(c.kind == ControlKind::DefaultButton);
    reportClicks(v, c.id, button);
    return button;
}

QWidget* makeCheckable(WindowView* v, const Control& c) {
    QAbstractButton* button = c.kind == ControlKind::CheckBox
                                  ? static_cast<QAbstractButton*>(new ModelCheckBox(QString(), v->client))
                                  : new ModelRadioButton(QString(), v->client);
    button->setChecked(c.checked);
    reportClicks(v, c.id, button);
    return button;
}

QWidget* makePane(WindowView* v, std::size_t index) {
    const Control& c = v->window->controls()[index];
    const int id = c.id;
    auto* pane = new PaneEdit(v->client);
    if (c.style & style::fixedPitch) {
        const int w = c.place.right - c.place.left;
        const int h = c.place.bottom - c.place.top;
        pane->useFixedPitch(pixelsOf(c.place, v->base).size(), (w + 3) / 4, (h + 7) / 8, v->top->font());
    }
    pane->setLineWrapMode((c.style & style::autoHScroll) ? QPlainTextEdit::NoWrap
                                                         : QPlainTextEdit::WidgetWidth);
    pane->setVerticalScrollBarPolicy((c.style & style::vScroll) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(pane, &QPlainTextEdit::textChanged, pane, [v, id, pane, index] {
        if (syncDepth > 0 || v->dead || pane->isReadOnly()) return;
        const std::string typed = fromQt(pane->toPlainText());
        // The pane shows what was typed already; only a text the model cuts is set anew.
        v->controls[index].shown = typed;
        act(v, [&](Window& win) { user::setText(win, id, typed); });
    });
    return pane;
}

// Typing in a line reports the text to the model.
void reportTyping(WindowView* v, int id, QLineEdit* line) {
    QObject::connect(line, &QLineEdit::textEdited, line, [v, id](const QString& text) {
        act(v, [&](Window& win) { user::setText(win, id, fromQt(text)); });
    });
}

QWidget* makeLineEdit(WindowView* v, int id) {
    auto* line = new QLineEdit(v->client);
    reportTyping(v, id, line);
    return line;
}

QWidget* makeEdit(WindowView* v, std::size_t index) {
    const Control& c = v->window->controls()[index];
    QWidget* edit = (c.style & style::multiline) ? makePane(v, index) : makeLineEdit(v, c.id);
    showReadOnly(edit, c.readOnly);
    return edit;
}

QWidget* makeListBox(WindowView* v, const Control& c) {
    const int id = c.id;
    auto* list = new QListWidget(v->client);
    list->setUniformItemSizes(true);
    list->setVerticalScrollBarPolicy((c.style & style::vScroll) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A row the user selects (mouse, arrow keys, typing) becomes the model's selection. Qt
    // also moves its current row by itself, to the first row when a list without a selection
    // gets the focus; that selects nothing and is no user action.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [v, id, list] {
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        if (!chosen.isEmpty()) {
            const int row = list->row(chosen.first());
            act(v, [&](Window& win) { user::select(win, id, row); });
            return;
        }
        // The user cannot take the selection away (a single-selection list keeps one row).
        if (syncDepth > 0 || v->dead) return;
        if (const Control* model = v->window->find(id)) {
            Syncing guard;
            showSelection(list, *model);
        }
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [v, id, list](QListWidgetItem* item) {
        const int row = list->row(item);
        act(v, [&](Window& win) { user::doubleClick(win, id, row); });
    });
    return list;
}

QComboBox* makeDropDownList(WindowView* v, int id) {
    auto* combo = new QComboBox(v->client);
    combo->setEditable(false);
    QObject::connect(combo, &QComboBox::activated, combo,
                     [v, id](int index) { act(v, [&](Window& win) { user::select(win, id, index); }); });
    return combo;
}

// Typing in the field reports the text, as an edit does; choosing an item from the list, by the
// mouse or the arrow keys, is a selection.
QWidget* makeDropDown(WindowView* v, int id) {
    QComboBox* combo = makeDropDownList(v, id);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    reportTyping(v, id, combo->lineEdit());
    // A text longer than the field (a device path) is readable whole as the field's tooltip.
    QObject::connect(combo->lineEdit(), &QLineEdit::textChanged, combo,
                     [combo](const QString& text) { combo->setToolTip(text); });
    return combo;
}

}  // namespace

QWidget* makeControl(WindowView& v, std::size_t index) {
    const Control& c = v.window->controls()[index];
    switch (c.kind) {
    case ControlKind::Label:
        return makeLabel(v.client, c);
    case ControlKind::Frame:
        return new GreyFrame(v.client);
    case ControlKind::GroupBox:
        return makeGroupBox(v.client);
    case ControlKind::Button:
    case ControlKind::DefaultButton:
        return makePushButton(&v, c);
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return makeCheckable(&v, c);
    case ControlKind::Edit:
        return makeEdit(&v, index);
    case ControlKind::ListBox:
        return makeListBox(&v, c);
    case ControlKind::DropDownList:
        return makeDropDownList(&v, c.id);
    case ControlKind::DropDown:
        return makeDropDown(&v, c.id);
    case ControlKind::Icon:
        return makeIcon(v.client);
    case ControlKind::ProgressBar:
        return makeProgressBar(v.client);
    case ControlKind::Table:
        return makeTable(v, index);
    }
    return nullptr;
}

}  // namespace ui::qt
