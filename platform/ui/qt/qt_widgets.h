// The widgets of the Qt backend that draw or behave as the templates mean them.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <QWidget>
#include <span>
#include <vector>

#include "platform/ui/ui.h"

namespace ui::qt {

// Check boxes and radio buttons change only through the model: a click reports itself and the
// model's answer (the group rule for radio buttons) sets the new state.
class ModelCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

class ModelRadioButton final : public QRadioButton {
public:
    ModelRadioButton(const QString& text, QWidget* parent);

protected:
    void nextCheckState() override {}
};

// A grey line (one side at most two pixels) or grey rectangle outline.
class GreyFrame final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A group box drawn as the templates mean it: an etched frame whose top line runs through the
// middle of the title, which stands on the frame near its left end.
class GroupFrame final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override;
};

// What paint() drew over a control; it lasts until the control's text changes.
class PaintOverlay final : public QWidget {
public:
    explicit PaintOverlay(QWidget* parent);
    void show(std::span<const PaintOp> ops);
    void clear();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<PaintOp> ops_;
};

// A multi-line edit that draws what paint() gave it itself, over its text in its own font, and
// forgets it when its text next changes. A fixed-pitch pane holds as many columns and lines of
// one fixed-pitch face as its place holds character cells of the template's font (4 by 8
// dialog units), the last part-filled one counted in, so that typed columns line up and a
// page the template means to show is shown whole.
class PaneEdit final : public QPlainTextEdit {
public:
    explicit PaneEdit(QWidget* parent) : QPlainTextEdit(parent) {}
    // The largest size of the fixed-pitch face, not above the template font's, at which the
    // columns and lines fit the text area of a pane of the given size in pixels.
    void useFixedPitch(QSize paneSize, int columns, int lines, const QFont& templateFont);
    bool fixedPitch() const { return fixedPitch_; }
    // The pane's text replaced, or added at its end (the monitors type a byte at a time).
    void showText(const QString& text);
    void showAppended(const QString& text);
    void setPainting(std::span<const PaintOp> ops);
    void clearPainting();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void keepLineLayouts();

    std::vector<PaintOp> ops_;
    bool fixedPitch_ = false;
};
// The frame that shows the focus on push buttons, edits, drop-down lists and list boxes, in
// pixels; a list box's own frame is as wide, so that its rows do not hide the focus frame.
constexpr int focusFrameWidth = 2;
bool listBoxFrame(const QWidget* widget);

// Fusion with the check and radio marks of the platform the templates were laid out for (13
// pixels, 4 pixels before the text), so that labels fit the widths the templates give, and with
// the focus always shown, as a dialog manager shows it (qt_focus_style.cpp).
class TemplateStyle final : public QProxyStyle {
public:
    TemplateStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    // The menu bar's extension arrows drawn, not read from the style's picture files: reading
    // one makes Qt load every image-format plugin, a millisecond of each start-up.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace ui::qt
