// Resizable windows on Qt: a frame the user can drag from the template's size upwards (a size
// grip in a dialog's corner). On every resize the menu bar, the client area and the status bar
// are laid out anew, every control is placed from its template place grown by the client area's
// growth (growth.h), and the model is told the size in dialog units.
#include <QDialog>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <algorithm>

#include "platform/ui/qt/qt_internal.h"

namespace ui::qt {

namespace {

int barHeight(const QWidget* bar) { return bar ? bar->height() : 0; }

// The client size in whole dialog units, as the model counts it.
void tellModel(WindowView& v, QSize client) {
    const int width = client.width() * 4 / std::max(1, v.base.x);
    const int height = client.height() * 8 / std::max(1, v.base.y);
    v.sizing = true;
    act(&v, [&](Window& w) { user::resize(w, width, height); });
    v.sizing = false;
}

void layOut(WindowView& v) {
    const QSize top = v.top->size();
    const int menu = barHeight(v.bar);
    const int status = barHeight(v.status);
    const QSize client(top.width(), std::max(0, top.height() - menu - status));
    if (v.bar) v.bar->setGeometry(0, 0, top.width(), menu);
    v.client->setGeometry(0, menu, client.width(), client.height());
    if (v.status) v.status->setGeometry(0, menu + client.height(), top.width(), status);
    v.growth = (client - v.templateClient).expandedTo(QSize(0, 0));
    for (std::size_t i = 0; i < v.controls.size(); ++i) placeControl(v, i);
    tellModel(v, client);
}

class ResizeWatch final : public QObject {
public:
    explicit ResizeWatch(WindowView& v) : QObject(v.top), view_(v) { v.top->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == view_.top && e->type() == QEvent::Resize && !view_.dead) layOut(view_);
        return false;
    }

private:
    WindowView& view_;
};

}  // namespace

bool resizable(const Window& w) { return (w.style & windowStyle::resizable) != 0; }

void makeResizable(WindowView& v, QSize templateClient, int menuHeight) {
    v.templateClient = templateClient;
    const QSize least(templateClient.width(), templateClient.height() + menuHeight);
    v.top->setMinimumSize(least);
    v.top->resize(least);
    if (auto* dialog = qobject_cast<QDialog*>(v.top)) dialog->setSizeGripEnabled(true);
    new ResizeWatch(v);
}

void addHeightBelow(WindowView& v, int height) {
    v.top->setMinimumHeight(v.top->minimumHeight() + height);
    v.top->resize(v.top->width(), v.top->height() + height);
}

}  // namespace ui::qt

namespace ui {

// The program or a script resized the window in the model: the window takes that size.
void QtBackend::windowResized(Window& w) {
    qt::WindowView* v = qt::viewOf(w);
    if (!v || v->sizing) return;
    const Size size = windowSize(w);
    const qt::Syncing guard;
    v->top->resize(unitsToPixelsX(size.width, v->base),
                   unitsToPixelsY(size.height, v->base) + qt::barHeight(v->bar) + qt::barHeight(v->status));
}

}  // namespace ui
