// The Frames window on the Qt backend, run modally as the monitors run it: its rows and the
// segments of the selected row in the widgets, the list with the focus, the arrow keys moving
// the selection and Escape closing it. Also writes its picture
// (<build dir>/screenshots/frames_window.png).
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>

#include "document/frame_image.h"
#include "gui/gui_support.h"
#include "monitor/capture.h"
#include "monitor/frames_window.h"
#include "resources/frames_window_ids.h"
#include "support/frame_defs.h"

namespace ui::test {
namespace {

using namespace vorn::frameswindow;
using Bytes = std::vector<std::uint8_t>;

QStringList rowsOf(QListWidget* list) {
    QStringList rows;
    for (int k = 0; k < list->count(); ++k) rows << list->item(k)->text();
    return rows;
}

class FramesWindowGuiTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        ASSERT_TRUE(vorn::allocateImages());
        vorn::applyNewDocument();
        vorn::copySavedToWork();
        // The index used here is the number the window shows: the rows and the count line expect
        // this frame as #3.
        vorn::workImage->frames[3] = testing_support::scaleRxFrame();
        vorn::monitorState.reset();
        ASSERT_TRUE(vorn::allocateCaptureBuffer());
        vorn::clearCapture(0);
        // In the first chunk the bytes from W through 03 add up to 0x124, and its last two
        // characters, 24, spell the low byte in hex. In the second they add up to 0x11B but 00
        // follows, so that row is expected as BCC bad. The leading x and y belong to no frame.
        const Bytes chunks[] = {{0x02, 'W', '1', '2', '3', '4', 0x03, '2', '4'},
                                {'x', 'y', 0x02, 'W', '0', '0', '0', '1', 0x03, '0', '0'}};
        // One stamp goes with each chunk, not with each byte, so both rows that come from the
        // second chunk read 12346 ms.
        std::uint32_t ms = 12345;
        for (const Bytes& c : chunks) vorn::storeCaptured(c.data(), c.size(), ms++);
    }
    void TearDown() override {
        vorn::monitorState.reset();
        vorn::freeImages();
        QtTest::TearDown();
    }
};

TEST_F(FramesWindowGuiTest, TheListHasTheFocusArrowsMoveAndEscapeCloses) {
    QStringList rows, shownAtFirst, shownAfterDown;
    QString counts, direction;
    int rowAfterDown = -1;
    bool listFocused = false;
    // The timer must be set before runModal, which returns only when the window has closed. The
    // lambda runs inside that modal loop and copies what it reads into the locals above, because
    // the widgets are gone when the checks below run.
    QTimer::singleShot(0, [&] {
        QWidget* top = QApplication::activeModalWidget();
        ASSERT_NE(top, nullptr);
        Window* w = liveWindows().back();
        auto* list = widget<QListWidget>(*w, itemList);
        auto* segments = widget<QListWidget>(*w, segmentList);
        ASSERT_TRUE(list && segments);
        rows = rowsOf(list);
        counts = widget<QLabel>(*w, countsText)->text();
        direction = widget<QComboBox>(*w, directionList)->currentText();
        listFocused = top->focusWidget() == list;
        shownAtFirst = rowsOf(segments);
        QTest::keyClick(top->focusWidget(), Qt::Key_Down);
        rowAfterDown = list->currentRow();
        // The segment rows are read again after the key, since they follow the selected row; the
        // first reading holds those of row 0.
        shownAfterDown = rowsOf(segments);
        const std::string path = VORN_BINARY_DIR "/screenshots/frames_window.png";
        EXPECT_TRUE(QDir().mkpath(VORN_BINARY_DIR "/screenshots"));
        EXPECT_TRUE(saveScreenshot(*w, path));
        QTest::keyClick(top->focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(runModal(nullptr, "FRAMES", vorn::FRAMESPROC,
                       static_cast<std::intptr_t>(vorn::frames::Direction::receive)),
              0);
    EXPECT_EQ(rows, QStringList({"12345 ms  #3 SCALE_RX  02 57 31 32 33 34 03 32 34  BCC ok",
                                 "12346 ms  unknown  78 79",
                                 "12346 ms  #3 SCALE_RX  02 57 30 30 30 31 03 30 30  BCC bad"}));
    EXPECT_EQ(counts, "Frames 2 (#3: 2)  Bad BCC 1  Incomplete 0  Unknown bytes 2");
    EXPECT_EQ(direction, "Receive frames");
    EXPECT_TRUE(listFocused);
    EXPECT_EQ(shownAtFirst.size(), 3);
    EXPECT_EQ(rowAfterDown, 1);
    // The first chunk has 9 bytes, at offsets 0 to 8, so x and y stand at offsets 9 and 10.
    EXPECT_EQ(shownAfterDown, QStringList({"2 bytes that no frame starts with, from offset 9"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace ui::test
