// The monitors' display pane on the Qt backend: a fixed-pitch rendering of the template's font
// in which a page of 20 rows of 20 typed bytes fits without scrolling, typed text shown at the
// screen's pace, a batch shown whole when the program waits with only its rows repainted, View
// painting drawn by the pane itself until its text changes. Also writes a picture of the monitor
// in View mode (<build dir>/screenshots/monitor.png).
#include <QDir>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <string>

#include "gui/gui_support.h"
#include "monitor/capture.h"
#include "monitor/typed_rendering.h"
#include "platform/ui/ui.h"
#include "resources/monitor_dialog_ids.h"

namespace ui::test {
namespace {

using namespace vorn::monitordialog;

class MonitorPaneTest : public QtTest {
protected:
    Window& openMonitor() {
        Window* w = createModeless(nullptr, "MONITOR2", nullptr, 0);
        EXPECT_NE(w, nullptr);
        return *w;
    }
    QPlainTextEdit* paneOf(const Window& w) { return widget<QPlainTextEdit>(w, pane); }

    // Pumps until the pane shows the model's text, for at most 5 s.
    bool shownWithin(Window& w) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            pumpMessages();
            if (paneOf(w)->toPlainText().toStdString() == getText(w, pane)) return true;
        }
        return false;
    }

    // A full page as the live display types it.
    static void typePage(Window& w, bool ascii) {
        for (std::uint32_t i = 0; i < vorn::bytesPerPage; ++i)
            appendText(w, pane,
                       vorn::typedForm(static_cast<std::uint8_t>(i), ascii) + (i % 20 == 19 ? "\n" : ""));
    }
};

TEST_F(MonitorPaneTest, FixedPitchPageFitsThePaneWithoutScrolling) {
    Window& w = openMonitor();
    QPlainTextEdit* pe = paneOf(w);
    ASSERT_NE(pe, nullptr);
    EXPECT_TRUE(QFontInfo(pe->font()).fixedPitch());
    const QFontMetrics fm(pe->font());
    EXPECT_EQ(fm.horizontalAdvance(QLatin1Char('0')), fm.horizontalAdvance(QLatin1Char('W')));
    EXPECT_LE(fm.horizontalAdvance(QLatin1Char('0')), QtBackend::baseUnits(w).x);

    typePage(w, false);
    ASSERT_TRUE(shownWithin(w));
    EXPECT_EQ(pe->document()->blockCount(), 21);  // 20 rows and the empty line after the last break
    EXPECT_EQ(pe->verticalScrollBar()->maximum(), 0);
    const QString firstRow = pe->document()->firstBlock().text();
    EXPECT_EQ(firstRow.size(), 60);
    const int margins = 2 * static_cast<int>(pe->document()->documentMargin());
    EXPECT_LE(fm.horizontalAdvance(firstRow) + margins, pe->viewport()->width());
    // View painting's rows are a twentieth of the text area high: a line of the font fits.
    const Rect fr = formatRect(w, pane);
    EXPECT_GE((fr.bottom - fr.top) / 20, fm.height());
}

TEST_F(MonitorPaneTest, ADisabledPaneShowsItsTextInTheTextColour) {
    Window& w = openMonitor();
    typePage(w, false);
    ASSERT_TRUE(shownWithin(w));
    QPlainTextEdit* pe = paneOf(w);
    const int enabled = darkestLevel(pe->viewport());
    setEnabled(w, pane, false);
    EXPECT_FALSE(pe->isEnabled());
    EXPECT_LT(enabled, 80);
    EXPECT_EQ(darkestLevel(pe->viewport()), enabled);
    EXPECT_EQ(pe->palette().color(QPalette::Disabled, QPalette::Base),
              pe->palette().color(QPalette::Active, QPalette::Base));
}

TEST_F(MonitorPaneTest, TypedBytesAreShownAtTheScreensPace) {
    Window& w = openMonitor();
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        const std::string typed = vorn::typedForm(static_cast<std::uint8_t>(i), false);
        appendText(w, pane, typed);
        expected += typed;
        pumpMessages();
    }
    ASSERT_TRUE(shownWithin(w));
    EXPECT_EQ(paneOf(w)->toPlainText().toStdString(), expected);
    setText(w, pane, "");
    appendText(w, pane, "41 ");
    ASSERT_TRUE(shownWithin(w));
    EXPECT_EQ(paneOf(w)->toPlainText(), QStringLiteral("41 "));
}

// The areas of the paint events a widget gets.
class PaintedAreas final : public QObject {
public:
    explicit PaintedAreas(QWidget* w) { w->installEventFilter(this); }
    std::vector<QRect> areas;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) areas.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};

TEST_F(MonitorPaneTest, ABatchIsShownWhenTheProgramWaitsAndOnlyItsRowsArePainted) {
    Window& w = openMonitor();
    paintNow(w);
    QPlainTextEdit* pe = paneOf(w);
    std::string typed;
    const auto typeBatch = [&](int from, int count) {
        for (int i = from; i < from + count; ++i) {
            const std::string form =
                vorn::typedForm(static_cast<std::uint8_t>(i), false) + (i % 20 == 19 ? "\n" : "");
            appendText(w, pane, form);
            typed += form;
        }
    };
    typeBatch(0, 40);
    refreshWhileBusy();
    EXPECT_EQ(pe->toPlainText().toStdString(), typed) << "shown at once, before any pump";

    // Rows 2 to 4 typed in one batch: the two rows above are not painted again.
    const PaintedAreas painted(pe->viewport());
    typeBatch(40, 50);
    refreshWhileBusy();
    EXPECT_EQ(pe->toPlainText().toStdString(), typed);
    ASSERT_FALSE(painted.areas.empty());
    const int row2 = pe->cursorRect(QTextCursor(pe->document()->findBlockByNumber(2))).top();
    for (const QRect& area : painted.areas) EXPECT_GE(area.top(), row2 - 1);
}

TEST_F(MonitorPaneTest, ViewPaintingLiesOverThePaneUntilItsTextChanges) {
    Window& w = openMonitor();
    typePage(w, false);
    ASSERT_TRUE(shownWithin(w));
    const Rect fr = formatRect(w, pane);
    const int rowHeight = (fr.bottom - fr.top) / 20;
    std::vector<PaintOp> ops{{PaintOp::Fill, fr, 0, 0, Color{255, 255, 255}, {}}};
    for (int r = 0; r < 2; ++r)
        ops.push_back({PaintOp::Text,
                       {},
                       2,
                       2 + r * rowHeight,
                       r % 2 ? Color{0, 0, 255} : Color{0, 0, 0},
                       "ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff "});
    paint(w, pane, ops);
    const auto countInk = [&](int top, int bottom, bool blue) {
        const QImage image = paneOf(w)->grab().toImage();
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = fr.left; x < fr.right; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (blue ? (c.blue() > 200 && c.red() < 120) : qGray(c.rgb()) < 100) ++n;
            }
        return n;
    };
    EXPECT_GT(countInk(fr.top + 2 + rowHeight, fr.top + 2 + 2 * rowHeight, true), 20);  // row 1 in blue
    EXPECT_EQ(countInk(fr.top + 2 + 2 * rowHeight, fr.bottom, false), 0);  // the typed rows lie under white
    EXPECT_EQ(getText(w, pane).size(), 400u * 3 + 20);

    const std::string dir = VORN_BINARY_DIR "/screenshots";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir)));
    EXPECT_TRUE(saveScreenshot(w, dir + "/monitor.png"));

    setText(w, pane, "");
    EXPECT_EQ(countInk(fr.top + 2 + rowHeight, fr.top + 2 + 2 * rowHeight, true), 0);
}

}  // namespace
}  // namespace ui::test
