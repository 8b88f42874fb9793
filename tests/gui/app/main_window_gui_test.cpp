// The program's own main window on the Qt backend: the deferred initialisation arrives through
// Qt's event loop, the accelerators drive the procedure, Enter opens the segment editor, and the
// File menu shows the common shortcuts that its accelerators take.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <vector>

#include "app/app.h"
#include "document/frame_image.h"
#include "gui/gui_support.h"
#include "platform/comm/comm.h"
#include "platform/ui/ui.h"
#include "resources/main_window_ids.h"
#include "support/link_support.h"
#include "support/temp_dir.h"

namespace ui::test {
namespace {

namespace mw = vorn::mainwindow;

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

TEST_F(MainWindowGuiTest, TheStatusBarShowsTheLinkAndUnsavedChanges) {
    QStatusBar* status = QtBackend::statusBar(*main);
    ASSERT_NE(status, nullptr);
    const QList<QLabel*> fields = status->findChildren<QLabel*>();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0]->text(), "Offline: COM1 (" + QString::fromStdString(comm::portDevice(0)) + ")");
    EXPECT_EQ(fields[1]->text(), "");
    auto* station = widget<QComboBox>(*main, mw::stationList);
    station->setFocus();
    QTest::keyClick(station, Qt::Key_Down);  // station 01: the document differs from its file
    EXPECT_EQ(fields[1]->text(), "Unsaved changes");
    QTest::keyClick(station, Qt::Key_Up);
    EXPECT_EQ(fields[1]->text(), "");
}

// The texts a label showed on the screen, in order, as its paint events found them.
class PaintedTexts final : public QObject {
public:
    explicit PaintedTexts(QLabel* label) : label_(label) { label->installEventFilter(this); }
    std::vector<QString> texts;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && (texts.empty() || texts.back() != label_->text()))
            texts.push_back(label_->text());
        return false;
    }

private:
    QLabel* label_;
};

TEST_F(MainWindowGuiTest, TheStatusBarSaysConnectingWhileConnectWaitsForTheModule) {
    vorn::testing::mapPorts({"sim"});
    comm::simRack().faults.delayMs = 400;
    QLabel* link = QtBackend::statusBar(*main)->findChildren<QLabel*>().at(0);
    const PaintedTexts painted(link);
    // A timer, not a posted call: the wait lets Qt's posted events through, and the message
    // comes only after it.
    QString message;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        message = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(10);
    ASSERT_TRUE(user::menuCommand(*main, mw::cmdConnect));
    EXPECT_EQ(message, "Connection is completed.");
    EXPECT_EQ(link->text(), "Connected: COM1 (sim)");
    // Painted while the program waited, before the message.
    EXPECT_EQ(painted.texts.front(), "Connecting: COM1 (sim)");
    vorn::testing::restorePorts();
}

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

// The columns of ink in one row of a picture: [first, last] x of each run of dark pixels, runs
// closer than a few pixels taken as one (the letters of a word).
std::vector<std::pair<int, int>> inkRuns(const QImage& image, const QRect& row) {
    constexpr int wordGap = 6;
    std::vector<std::pair<int, int>> runs;
    for (int x = row.left(); x <= row.right(); ++x) {
        bool ink = false;
        for (int y = row.top(); y <= row.bottom() && !ink; ++y) ink = qGray(image.pixel(x, y)) < 100;
        if (!ink) continue;
        if (!runs.empty() && x - runs.back().second <= wordGap)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

TEST_F(MainWindowGuiTest, TheFileMenuShowsItsShortcutsInTheShortcutColumn) {
    QMenu* file = QtBackend::menuBar(*main)->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    const QList<QAction*> items = file->actions();
    ASSERT_GE(items.size(), 8);
    EXPECT_EQ(items[0]->text(), "&New\tCtrl+N");
    EXPECT_EQ(items[1]->text(), "&Open...\tCtrl+O");
    EXPECT_EQ(items[2]->text(), "&Save\tCtrl+S");
    EXPECT_EQ(items[7]->text(), "E&xit\tAlt-X");
    file->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    const QImage image = file->grab().toImage();
    file->hide();
    // Each row's last word (the shortcut) starts where Exit's "Alt-X" starts, well apart from the
    // item's own text.
    const auto runsOf = [&](int i) {
        return inkRuns(image, file->actionGeometry(items[i]).adjusted(0, 2, 0, -2));
    };
    const auto exitRuns = runsOf(7);
    ASSERT_GE(exitRuns.size(), 2u);
    for (int i : {0, 1, 2}) {
        SCOPED_TRACE(i);
        const auto runs = runsOf(i);
        ASSERT_GE(runs.size(), 2u);
        EXPECT_NEAR(runs.back().first, exitRuns.back().first, 2);  // the first letter's bearing aside
        EXPECT_GT(runs.back().first - runs[runs.size() - 2].second, 10);
    }
}

TEST_F(MainWindowGuiTest, CtrlOAndCtrlSOpenTheFileDialogsAndCtrlNAsksAboutAChangedDocument) {
    QWidget* top = QtBackend::windowWidget(*main);
    // key -> whether the file dialog that came up saves
    const std::pair<Qt::Key, bool> dialogs[] = {{Qt::Key_O, false}, {Qt::Key_S, true}};
    for (const auto& [key, saves] : dialogs) {
        SCOPED_TRACE(saves ? "Ctrl+S" : "Ctrl+O");
        bool shown = false;
        bool shownSaves = !saves;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = true;
            shownSaves = dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->reject();
        });
        QTest::keyClick(top->focusWidget(), key, Qt::ControlModifier);
        EXPECT_TRUE(shown);
        EXPECT_EQ(shownSaves, saves);
    }

    // A changed document: New asks the save question first; Cancel keeps the document.
    ASSERT_TRUE(user::select(*main, mw::typeList, 1));
    ShownBox box;
    answerNextMessageBox(QMessageBox::Cancel, box);
    QTest::keyClick(top->focusWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(box.text, "Svae current file before closing?");
    EXPECT_EQ(box.caption, "Computer Link");
    EXPECT_EQ(selection(*main, mw::typeList), 1);
}

}  // namespace
}  // namespace ui::test
