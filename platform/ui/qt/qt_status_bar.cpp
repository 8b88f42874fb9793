// The main window's status bar: made below the client area with its first text, the window
// growing by its height; field 0 stretches on the left, the others follow on the right. A text
// longer than its field is shortened in its middle, so that both its start and its end (where a
// reason stands) show, and shown whole as the field's tooltip.
#include <QLabel>
#include <QPainter>
#include <QStatusBar>

#include "platform/ui/qt/qt_internal.h"
#include "platform/ui/qt/qt_text.h"

namespace ui {

namespace {

// A field that never asks for more room than it has: its text is elided to fit.
class StatusField final : public QLabel {
public:
    explicit StatusField(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        const QRect room = contentsRect().adjusted(margin() + 2, 0, -margin() - 2, 0);
        p.drawText(room, int(alignment() | Qt::AlignVCenter),
                   fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
    }
};

void addStatusBar(qt::WindowView& v) {
    v.status = new QStatusBar(v.top);
    v.status->setSizeGripEnabled(false);
    auto* first = new StatusField(v.status);
    v.status->addWidget(first, 1);
    v.statusFields.push_back(first);
    const QRect client = v.client->geometry();
    const int height = v.status->sizeHint().height();
    v.status->setGeometry(0, client.bottom() + 1, client.width(), height);
    if (qt::resizable(*v.window))
        qt::addHeightBelow(v, height);
    else
        v.top->setFixedSize(v.top->width(), client.bottom() + 1 + height);
    v.status->show();
}

void addStatusField(qt::WindowView& v) {
    auto* label = new QLabel(v.status);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    v.status->addPermanentWidget(label);
    v.statusFields.push_back(label);
}

}  // namespace

void QtBackend::statusChanged(Window& w, int field) {
    qt::WindowView* v = qt::viewOf(w);
    if (!v || field < 0 || static_cast<std::size_t>(field) >= w.statusFields.size()) return;
    if (!v->status) addStatusBar(*v);
    const auto at = static_cast<std::size_t>(field);
    while (v->statusFields.size() <= at) addStatusField(*v);
    const QString text = qt::toQt(w.statusFields[at]);
    v->statusFields[at]->setText(text);
    v->statusFields[at]->setToolTip(text);
}

}  // namespace ui
