#include "platform/ui/qt/qt_widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/qt/qt_fonts.h"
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
    QFont f(monoFace());
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    // Drawn as the template's bitmap "System" face was: whole pixels, without antialiasing, and
    // without the shaping rules of complex scripts, which bytes shown one a cell never need. A
    // pane repainted at the screen's pace (a monitor's) takes some 30 % less time so.
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::PreferNoShaping | QFont::NoAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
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
    // The monitors disable the pane after a capture, and the capture must stay readable then:
    // the text keeps its colour on the white of an edit.
    QPalette p = palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    setPalette(p);
}

void PaneEdit::showText(const QString& text) {
    setPlainText(text);
    if (fixedPitch_) keepLineLayouts();
}

void PaneEdit::showAppended(const QString& text) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!fixedPitch_) {
        cursor.insertText(text);
        return;
    }
    // A fixed-pitch pane is typed into, and shown at the screen's pace. Its layout asks for a
    // repaint of the whole pane whenever an insertion adds more than one line, and the edit
    // counts its lines anew at every line added: the layout is kept quiet while the text goes
    // in, then the rows from the one typed into onwards are repainted and the new size told once.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QTextBlock typedInto = document()->lastBlock();
    {
        const QSignalBlocker quiet(layout);
        cursor.insertText(text);
    }
    keepLineLayouts();
    emit layout->documentSizeChanged(layout->documentSize());
    const QPointF offset = contentOffset();
    const int top = std::max(0, static_cast<int>(blockBoundingGeometry(typedInto).translated(offset).top()));
    const int bottom = static_cast<int>(
        std::ceil(blockBoundingGeometry(document()->lastBlock()).translated(offset).bottom()));
    viewport()->update(0, top, viewport()->width(), std::min(bottom, viewport()->height()) - top);
}

// The shaped lines of the blocks added since the last call are kept, so that a repaint draws
// them instead of shaping them again.
void PaneEdit::keepLineLayouts() {
    for (QTextBlock b = document()->lastBlock(); b.isValid() && !b.layout()->cacheEnabled(); b = b.previous())
        b.layout()->setCacheEnabled(true);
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

QIcon TemplateStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    const QColor text = (widget ? widget->palette() : QApplication::palette()).color(QPalette::ButtonText);
    return extensionIcon(icon == SP_ToolBarHorizontalExtensionButton, text);
}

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
