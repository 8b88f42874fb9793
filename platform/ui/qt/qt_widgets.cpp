#include "platform/ui/qt/qt_widgets.h"

#include <QPainter>
#include <algorithm>

#include "platform/ui/qt/qt_text.h"

namespace ui::qt {

namespace {

// What paint() asked for, in the painter's font. A text's point is its top left corner, as the
// system draws it.
void drawPainting(QPainter& p, const std::vector<PaintOp>& ops) {
    const QFontMetrics fm(p.font());
    for (const PaintOp& op : ops) {
        const QColor color(op.color.r, op.color.g, op.color.b);
        if (op.kind == PaintOp::Fill) {
            p.fillRect(
                QRect(QPoint(op.rect.left, op.rect.top), QPoint(op.rect.right - 1, op.rect.bottom - 1)),
                color);
            continue;
        }
        p.setPen(color);
        p.drawText(op.x, op.y + fm.ascent(), toQt(op.text));
    }
}

}  // namespace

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
    drawPainting(p, ops_);
}

void PaneEdit::useFixedPitch(QSize paneSize, int columns, int lines, const QFont& templateFont) {
    fixedPitch_ = true;
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    const int margins = 2 * (frameWidth() + static_cast<int>(document()->documentMargin()));
    const int cellWidth = (paneSize.width() - margins) / std::max(1, columns);
    const int lineHeight = (paneSize.height() - margins) / std::max(1, lines);
    int pixels = std::max(6, QFontMetrics(templateFont).height());
    for (; pixels > 6; --pixels) {
        f.setPixelSize(pixels);
        const QFontMetrics fm(f);
        if (fm.horizontalAdvance(QLatin1Char('0')) <= cellWidth && fm.lineSpacing() <= lineHeight) break;
    }
    f.setPixelSize(pixels);
    setFont(f);
}

void PaneEdit::setPainting(std::span<const PaintOp> ops) {
    ops_.assign(ops.begin(), ops.end());
    viewport()->update();
}

void PaneEdit::clearPainting() {
    if (ops_.empty()) return;
    ops_.clear();
    viewport()->update();
}

void PaneEdit::paintEvent(QPaintEvent* e) {
    QPlainTextEdit::paintEvent(e);
    if (ops_.empty()) return;
    // The ops are in the control's pixels; the viewport lies inside its frame.
    QPainter p(viewport());
    p.translate(-viewport()->geometry().topLeft());
    p.setFont(font());
    drawPainting(p, ops_);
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
