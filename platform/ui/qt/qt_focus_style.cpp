// The focus as TemplateStyle shows it: always, not only after a key has moved it as Fusion
// would, and in the highlight colour: a line around the text of a check box or radio button
// (and around a list's current row), a frame along the edge of push buttons, edits, drop-down
// lists and list boxes.
#include <QAbstractScrollArea>
#include <QFrame>
#include <QListWidget>
#include <QPainter>
#include <QStyleOption>

#include "platform/ui/qt/qt_widgets.h"

namespace ui::qt {

namespace {

// Around a text, where there is little room, the focus is a thinner line.
constexpr int focusLineWidth = 1;

bool hasFocus(const QStyleOption* option) { return option && (option->state & QStyle::State_HasFocus); }

void drawFocusFrame(QPainter* p, const QRect& r, const QPalette& palette, int width) {
    const QColor colour = palette.color(QPalette::Active, QPalette::Highlight);
    p->fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    p->fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
    p->fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    p->fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
}

// A scroll area's rows or text cover everything inside its frame: the focus frame takes the
// frame's width (a multi-line edit keeps its one pixel, and with it its text area).
int scrollAreaFrameWidth(const QWidget* widget) {
    const auto* frame = qobject_cast<const QFrame*>(widget);
    return frame ? std::min(frame->frameWidth(), focusFrameWidth) : 0;
}

}  // namespace

bool listBoxFrame(const QWidget* widget) {
    return qobject_cast<const QListWidget*>(widget) && widget->window()->windowType() != Qt::Popup;
}

void TemplateStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (element == PE_FrameFocusRect) {
        drawFocusFrame(painter, option->rect, option->palette, focusLineWidth);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!hasFocus(option)) return;
    switch (element) {
    case PE_PanelButtonCommand:
    case PE_FrameLineEdit:
        drawFocusFrame(painter, option->rect, option->palette, focusFrameWidth);
        return;
    case PE_Frame:
        if (qobject_cast<const QAbstractScrollArea*>(widget))
            drawFocusFrame(painter, option->rect, option->palette, scrollAreaFrameWidth(widget));
        return;
    default:
        return;
    }
}

void TemplateStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && hasFocus(option))
        drawFocusFrame(painter, option->rect, option->palette, focusFrameWidth);
}

}  // namespace ui::qt
