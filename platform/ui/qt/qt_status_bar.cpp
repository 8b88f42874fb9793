// The main window's status bar: made below the client area with its first text, the window
// growing by its height; field 0 stretches on the left, the others follow on the right.
#include <QLabel>
#include <QStatusBar>

#include "platform/ui/qt/qt_internal.h"
#include "platform/ui/qt/qt_text.h"

namespace ui {

namespace {

void addStatusBar(qt::WindowView& v) {
    v.status = new QStatusBar(v.top);
    v.status->setSizeGripEnabled(false);
    auto* first = new QLabel(v.status);
    first->setTextFormat(Qt::PlainText);
    first->setFrameStyle(QFrame::Panel | QFrame::Sunken);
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
    v->statusFields[at]->setText(qt::toQt(w.statusFields[at]));
}

}  // namespace ui
