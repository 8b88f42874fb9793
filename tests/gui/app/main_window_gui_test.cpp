// The program's own main window on the Qt backend: the deferred initialisation arrives through
// Qt's event loop, the accelerators drive the procedure, and Enter opens the segment editor.
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "app/app.h"
#include "document/frame_image.h"
#include "gui/gui_support.h"
#include "platform/ui/ui.h"
#include "resources/main_window_ids.h"
#include "support/temp_dir.h"

namespace ui::test {
namespace {

namespace mw = vorn::mainwin;

class MainWindowGuiTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        main = vorn::createApplicationWindow();
        ASSERT_NE(main, nullptr);
        QCoreApplication::processEvents();  // the deferred initialisation
    }
    void TearDown() override {
        QtTest::TearDown();
        vorn::freeImages();
    }

    testing_support::TempDir dir;  // no history file: a first start
    Window* main = nullptr;
};

TEST_F(MainWindowGuiTest, FirstStartShowsTheNewDocumentInTheWidgets) {
    QWidget* top = QtBackend::windowWidget(*main);
    EXPECT_EQ(top->windowTitle(), "Vorn Frame Editor (untitled.frm)");
    auto* frames = widget<QListWidget>(*main, mw::frameList);
    ASSERT_EQ(frames->count(), 64);
    EXPECT_EQ(frames->item(63)->text(), "63 ");
    EXPECT_EQ(widget<QComboBox>(*main, mw::stationList)->currentText(), "00");
    EXPECT_EQ(widget<QComboBox>(*main, mw::typeList)->currentText(), "Null Modem");
    EXPECT_EQ(widget<QComboBox>(*main, mw::baudList)->currentText(), "38400");
    EXPECT_EQ(top->focusWidget(), QtBackend::controlWidget(*main, mw::stationList));

    // The offline menu state: Connect enabled, Disconnect and the Flash Memory pop-up grayed.
    QMenu* online = QtBackend::menuBar(*main)->actions().at(mw::onlineMenuIndex)->menu();
    const QList<QAction*> items = online->actions();
    EXPECT_TRUE(items.at(0)->isEnabled());
    EXPECT_FALSE(items.at(1)->isEnabled());
    EXPECT_FALSE(items.at(mw::flashPopupPosition)->isEnabled());

    const std::string path = VORN_BINARY_DIR "/screenshots/main_window.png";
    ASSERT_TRUE(QDir().mkpath(VORN_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(saveScreenshot(*main, path));
}

TEST_F(MainWindowGuiTest, TabRunsTheProcedureFocusCycle) {
    QWidget* top = QtBackend::windowWidget(*main);
    const int cycle[] = {mw::stationList, mw::typeList,    mw::baudList,         mw::dataBitList,
                         mw::parityList,  mw::stopBitList, mw::monitor4x32Radio, mw::monitor16x20Radio,
                         mw::rs232Radio,  mw::rs422Radio,  mw::frameList,        mw::stationList};
    for (std::size_t i = 1; i < std::size(cycle); ++i) {
        QTest::keyClick(top->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(top->focusWidget(), QtBackend::controlWidget(*main, cycle[i])) << i;
        EXPECT_EQ(focusId(*main), cycle[i]);
    }
}

TEST_F(MainWindowGuiTest, EnterOnASelectedFrameOpensTheSegmentEditorAndEscapeCancelsIt) {
    auto* frames = widget<QListWidget>(*main, mw::frameList);
    const QRect row = frames->visualItemRect(frames->item(2));
    QTest::mouseClick(frames->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(selection(*main, mw::frameList), 2);
    QString caption;
    QTimer::singleShot(0, [&] {
        QWidget* editor = QApplication::activeModalWidget();
        ASSERT_NE(editor, nullptr);
        caption = editor->windowTitle();
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    QTest::keyClick(frames, Qt::Key_Return);
    EXPECT_EQ(caption, "The 3th Main Frame");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(isWindowAlive(main));
}

}  // namespace
}  // namespace ui::test
