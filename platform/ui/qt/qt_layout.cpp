// Layout from dialog units: the template's font, its base units, pixel rectangles, and the place
// of each control, widened where the substitute font needs it.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

#include "platform/ui/growth.h"
#include "platform/ui/qt/qt_internal.h"
#include "platform/ui/qt/qt_text.h"

namespace ui::qt {

namespace {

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
        QRect o = placeNow(v, cs[j]);
        if (cs[j].kind == ControlKind::DropDownList || cs[j].kind == ControlKind::DropDown)
            o.setHeight(v.controls[j].widget->sizeHint().height());
        if (surrounds(cs[j].kind) && o.contains(r)) {
            limit = std::min(limit, o.right() - 2);
            continue;
        }
        const bool sameLine = o.top() <= r.bottom() && o.bottom() >= r.top();
        if (sameLine && o.left() > r.center().x()) limit = std::min(limit, o.left() - 1);
    }
    return std::clamp(needed, r.width(), std::max(r.width(), limit - r.left()));
}

}  // namespace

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

bool surrounds(ControlKind k) { return k == ControlKind::Frame || k == ControlKind::GroupBox; }

QRect placeNow(const WindowView& v, const Control& c) {
    const QRect r = pixelsOf(c.place, v.base);
    const Rect grown = grownPlace(Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, c.style,
                                  v.growth.width(), v.growth.height());
    return QRect(QPoint(grown.left, grown.top), QPoint(grown.right - 1, grown.bottom - 1));
}

void placeControl(WindowView& v, std::size_t index) {
    const Control& c = v.window->controls()[index];
    QWidget* widget = v.controls[index].widget;
    QRect r = placeNow(v, c);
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

}  // namespace ui::qt
