#include "platform/ui/qt/qt_widgets.h"

#include <QPainter>

#include "platform/ui/qt/qt_text.h"

namespace ui::qt {

ModelRadioButton::ModelRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    setAutoExclusive(false);
}

void GreyFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor grey(128, 128, 128);
    if (width() <= 2 || height() <= 2) {
        p.fillRect(rect(), grey);
        return;
    }
    p.setPen(grey);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    const QRect frame = rect().adjusted(0, fm.height() / 2, -2, -2);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(frame);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.translated(1, 1));
    if (title().isEmpty()) return;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextHideMnemonic | Qt::TextSingleLine;
    QRect text = fm.boundingRect(QRect(8, 0, width() - 16, fm.height()), flags, title());
    text.adjust(-2, 0, 2, 0);
    p.fillRect(text, palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(text, flags | Qt::AlignHCenter, title());
}

PaintOverlay::PaintOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(parent->rect());
    hide();
}

void PaintOverlay::show(std::span<const PaintOp> ops) {
    ops_.assign(ops.begin(), ops.end());
    setGeometry(parentWidget()->rect());
    raise();
    QWidget::show();
    update();
}

void PaintOverlay::clear() {
    if (ops_.empty()) return;
    ops_.clear();
    hide();
}

void PaintOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    for (const PaintOp& op : ops_) {
        const QColor color(op.color.r, op.color.g, op.color.b);
        if (op.kind == PaintOp::Fill) {
            p.fillRect(
                QRect(QPoint(op.rect.left, op.rect.top), QPoint(op.rect.right - 1, op.rect.bottom - 1)),
                color);
            continue;
        }
        // The point is the top left corner of the text, as the system draws it.
        p.setPen(color);
        p.drawText(op.x, op.y + fm.ascent(), toQt(op.text));
    }
}

TemplateStyle::TemplateStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

int TemplateStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return 13;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 4;
    case PM_DefaultFrameWidth:
        // A list box leaves room inside its frame for the focus frame (qt_focus_style.cpp).
        if (listBoxFrame(widget)) return focusFrameWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

}  // namespace ui::qt
