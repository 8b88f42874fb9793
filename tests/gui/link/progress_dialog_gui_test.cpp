// The progress dialog of block transfers on Qt: painted as soon as it opens, before the first
// block's wait, and showing the percentage as its rate text and as a bar beside it.
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QWindow>

#include "gui/gui_support.h"
#include "link/progress_dialog.h"
#include "platform/ui/ui.h"
#include "resources/progress_dialog_ids.h"

namespace ui::test {
namespace {

namespace ws = vorn::progressdialog;

// Counts the paint events of every widget in windows with this caption.
class WindowPaintCount final : public QObject {
public:
    explicit WindowPaintCount(QString caption) : caption_(std::move(caption)) {
        qApp->installEventFilter(this);
    }
    ~WindowPaintCount() override { qApp->removeEventFilter(this); }
    WindowPaintCount(const WindowPaintCount&) = delete;
    WindowPaintCount& operator=(const WindowPaintCount&) = delete;
    int count = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window()->windowTitle() == caption_)
            ++count;
        return false;
    }

private:
    QString caption_;
};

// Counts the paint events of one widget.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget* w) : widget_(w) { w->installEventFilter(this); }
    ~PaintCount() override { widget_->removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }

private:
    QWidget* widget_;
};

class ProgressDialogGuiTest : public QtTest {};

TEST_F(ProgressDialogGuiTest, IsPaintedAtOnceAndShowsThePercentageAsTextAndBar) {
    bool cancelled = false;
    const WindowPaintCount painted("Sending");
    vorn::ProgressDialog shown(nullptr, cancelled, vorn::ProgressTexts{"Sending", "Sending Data......"});
    ASSERT_FALSE(liveWindows().empty());
    Window& dlg = *liveWindows().back();
    ASSERT_EQ(dlg.templateName, "WORKINGSTATE");
    EXPECT_GT(painted.count, 0);  // before any event loop ran
    EXPECT_TRUE(QtBackend::windowWidget(dlg)->windowHandle()->isExposed());

    auto* bar = widget<QProgressBar>(dlg, ws::rateBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 0);
    // done, total -> the rate text and the bar (more than the total is complete: 100, not 150)
    const struct {
        unsigned done, total;
        const char* text;
        int bar;
    } table[] = {
        {30, 60, "50", 50},   {59, 60, "98", 98}, {60, 60, "100", 100},
        {90, 60, "100", 100}, {0, 0, "100", 100},
    };
    for (const auto& row : table) {
        shown.showPercentage(row.done, row.total);
        EXPECT_EQ(getText(dlg, ws::rateText), row.text);
        EXPECT_EQ(widget<QLabel>(dlg, ws::rateText)->text(), row.text);
        EXPECT_EQ(progress(dlg, ws::rateBar), row.bar);
        EXPECT_EQ(bar->value(), row.bar);
    }

    // Every step of a few per cent reaches the screen, as the text does: the bar is painted
    // anew each time (it repainted by itself only every 13 %).
    shown.showPercentage(0, 60);
    for (const unsigned done : {1u, 2u, 4u, 6u}) {
        const PaintCount steps(bar);
        shown.showPercentage(done, 60);
        EXPECT_TRUE(QTest::qWaitFor([&] { return steps.count > 0; }, 5000)) << done << " of 60";
        EXPECT_EQ(bar->value(), static_cast<int>(done * 100 / 60));
    }

    // The bar stands to the right of the rate text, on its line, inside the dialog.
    const QRect text = widget<QLabel>(dlg, ws::rateText)->geometry();
    const QRect place = bar->geometry();
    EXPECT_GT(place.left(), text.right());
    EXPECT_LT(place.top(), text.bottom());
    EXPECT_GT(place.bottom(), text.top());
    EXPECT_TRUE(bar->parentWidget()->rect().contains(place));

    ASSERT_TRUE(QDir().mkpath(VORN_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(saveScreenshot(dlg, VORN_BINARY_DIR "/screenshots/progress_dialog.png"));
}

}  // namespace
}  // namespace ui::test
