// The Frames window on the Qt backend, opened modeless beside its monitor as the monitors open
// it: its rows in the table's cells and the segments of the selected row in the widgets, the
// table with the focus, the arrow keys moving the selection and Escape closing the window; F3,
// Shift+F3, Shift+Down and Ctrl+C pressed in the table, Enter in the time field. Also writes its
// picture (<build dir>/screenshots/frames_window.png).
#include <QAbstractItemModel>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

#include "document/frame_image.h"
#include "gui/gui_support.h"
#include "monitor/capture.h"
#include "monitor/frames_window.h"
#include "resources/frames_window_ids.h"
#include "support/frame_defs.h"
#include "support/time_zone.h"

namespace ui::test {
namespace {

using namespace vorn::frameswindow;
using Bytes = std::vector<std::uint8_t>;

QStringList rowsOf(QListWidget* list) {
    QStringList rows;
    for (int k = 0; k < list->count(); ++k) rows << list->item(k)->text();
    return rows;
}

// The cells of each row as the view's model gives them, joined by " | ".
QStringList rowsOf(QTableView* table) {
    QStringList rows;
    const QAbstractItemModel* m = table->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->data(m->index(r, c)).toString();
        rows << cells.join(" | ");
    }
    return rows;
}

bool noProcedure(Window&, const Event&) { return false; }

class FramesWindowGuiTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        ASSERT_TRUE(vorn::allocateImages());
        vorn::applyNewDocument();
        vorn::copySavedToWork();
        vorn::workImage->frames[3] = testing_support::scaleRxFrame();
        vorn::monitorState.reset();
        ASSERT_TRUE(vorn::allocateCaptureBuffer());
        vorn::clearCapture(0);
        const Bytes chunks[] = {{0x02, 'W', '1', '2', '3', '4', 0x03, '2', '4'},
                                {'x', 'y', 0x02, 'W', '0', '0', '0', '1', 0x03, '0', '0'}};
        std::uint32_t ms = 12345;
        for (const Bytes& c : chunks) vorn::storeCaptured(c.data(), c.size(), ms++);
        // Start at 2027-01-04 12:34:56.000 UTC.
        vorn::monitorState.startClockMs = 1'799'066'096'000;
    }
    void TearDown() override {
        vorn::monitorState.reset();
        vorn::freeImages();
        QtTest::TearDown();
    }

    testing_support::TimeZone zone{"UTC"};
};

TEST_F(FramesWindowGuiTest, BesideItsMonitorTheTableHasTheFocusArrowsMoveAndEscapeCloses) {
    Window* monitor = createModeless(nullptr, "MONITOR2", noProcedure);
    ASSERT_NE(monitor, nullptr);
    QWidget* monitorTop = QtBackend::windowWidget(*monitor);
    monitorTop->move(10, 10);
    vorn::openFramesWindow(*monitor, vorn::frames::Direction::receive);
    Window* w = vorn::monitorState.framesWindow.window;
    ASSERT_NE(w, nullptr);
    qtBackend().flushPending();
    QWidget* top = QtBackend::windowWidget(*w);
    ASSERT_TRUE(top && top->isVisible());
    EXPECT_FALSE(top->isModal());
    EXPECT_GE(top->frameGeometry().left(), monitorTop->frameGeometry().right());
    EXPECT_EQ(top->frameGeometry().top(), monitorTop->frameGeometry().top());
    auto* table = widget<QTableView>(*w, itemTable);
    auto* segments = widget<QListWidget>(*w, segmentList);
    ASSERT_TRUE(table && segments);
    EXPECT_EQ(rowsOf(table),
              QStringList({"12:35:08.345 | 12345 | #3 SCALE_RX | BCC ok | 02 57 31 32 33 34 03 32 34",
                           "12:35:08.346 | 12346 | unknown | unknown | 78 79",
                           "12:35:08.346 | 12346 | #3 SCALE_RX | BCC bad | 02 57 30 30 30 31 03 30 30"}));
    EXPECT_EQ(widget<QLabel>(*w, countsText)->text(),
              "Frames 2 (#3: 2)  Bad BCC 1  Incomplete 0  Unknown bytes 2");
    EXPECT_EQ(widget<QComboBox>(*w, directionList)->currentText(), "Receive frames");
    EXPECT_TRUE(table->font().fixedPitch());
    EXPECT_EQ(top->focusWidget(), table);
    EXPECT_EQ(rowsOf(segments).size(), 3);
    QTest::keyClick(top->focusWidget(), Qt::Key_Down);
    EXPECT_EQ(table->currentIndex().row(), 1);
    EXPECT_EQ(selection(*w, itemTable), 1);
    EXPECT_EQ(rowsOf(segments), QStringList({"2 bytes that no frame starts with, from offset 9"}));
    const std::string path = VORN_BINARY_DIR "/screenshots/frames_window.png";
    EXPECT_TRUE(QDir().mkpath(VORN_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(saveScreenshot(*w, path));
    QTest::keyClick(top->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(isWindowAlive(w));
    EXPECT_EQ(vorn::monitorState.framesWindow.window, nullptr);
    EXPECT_TRUE(isWindowAlive(monitor));
}

TEST_F(FramesWindowGuiTest, F3ShiftF3CtrlCAndEnterInTheTimeFieldAsTheKeyboardGivesThem) {
    Window* monitor = createModeless(nullptr, "MONITOR2", noProcedure);
    ASSERT_NE(monitor, nullptr);
    vorn::openFramesWindow(*monitor, vorn::frames::Direction::receive);
    Window* w = vorn::monitorState.framesWindow.window;
    ASSERT_NE(w, nullptr);
    qtBackend().flushPending();
    auto* table = widget<QTableView>(*w, itemTable);
    auto* time = widget<QLineEdit>(*w, timeEdit);
    ASSERT_TRUE(table && time);
    QTest::keyClick(table, Qt::Key_F3);
    EXPECT_EQ(selection(*w, itemTable), 1);
    QTest::keyClick(table, Qt::Key_F3);
    EXPECT_EQ(selection(*w, itemTable), 2);
    QTest::keyClick(table, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(selection(*w, itemTable), 1);
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(*w, itemTable), (std::vector<RowRange>{{1, 2}}));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "12346 ms  unknown  78 79\n12346 ms  #3 SCALE_RX  02 57 30 30 30 31 03 30 30  BCC bad\n");
    time->setFocus();
    QTest::keyClicks(time, "12345");
    QTest::keyClick(time, Qt::Key_Return);
    EXPECT_EQ(selection(*w, itemTable), 0);
    EXPECT_EQ(table->currentIndex().row(), 0);
    EXPECT_TRUE(isWindowAlive(w));
}

}  // namespace
}  // namespace ui::test
