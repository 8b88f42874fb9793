// The Line window in the real window, as the outside device on the line of a paced vorn-sim
// channel that runs the frames a Write gave it, with every input made in the X server: the rate
// chosen by keys, a click on Start, a click on Send, whose REQ the module receives and answers
// with WEIGHT, the two on the timeline in that order with the response time; an element edited
// with keys (F2, or typing over it) after a click on its cell, and the frame sent again by Space
// or Enter on Send, reached by Tab; Escape or the close box closes the window, which ends the
// session and releases the port. What the window computes (bytes, checks, refusals, rules,
// saves) is the headless tests' (tests/dialogs/monitor, tests/integration/monitor).
#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <optional>
#include <regex>

#include "app/app.h"
#include "document/document_state.h"
#include "document/frame_file.h"
#include "monitor/capture.h"
#include "monitor/line_window.h"
#include "platform/comm/comm.h"
#include "platform/ui/qt/qt_backend.h"
#include "resources/line_window_ids.h"
#include "support/channel_module.h"
#include "support/line_frames.h"
#include "support/platform.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"
#include "x11/x11_support.h"
#include "x11/x_input.h"

namespace vorn::testing {
namespace {

using namespace linewindow;

// How long the window may take to show what the line brought, on a busy machine.
constexpr int limitMs = 10'000;
// A response time as the timeline shows it.
const std::regex msFigure(R"(\d+\.\d ms)");

enum class Edit { F2, Typing };
enum class Press { Space, Return };
enum class Closing { Escape, CloseBox };

// How the user edits RD1[0], sends the frame again and closes the window.
struct Case {
    Edit edit;
    Press press;
    Closing closing;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(c.edit == Edit::F2 ? "F2" : "Typing") +
           (c.press == Press::Space ? "_Space" : "_Return") +
           (c.closing == Closing::Escape ? "_Escape" : "_CloseBox");
}

class LineWindowX11Test : public RealWindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        RealWindowTest::SetUp();
        if (IsSkipped()) return;
        SKIP_WITHOUT_SERIAL_LINE();
        x.emplace(xDisplay);
        ASSERT_TRUE(x->usable()) << "the X server takes no input from XTest";
        main = createApplicationWindow();
        ASSERT_NE(main, nullptr);
        QCoreApplication::processEvents();  // the deferred initialisation
        ASSERT_NE(workImage, nullptr);
        *workImage = testing_support::lineDocument();
        setFieldText(workImage->frames[0].immediateResponse, "WEIGHT");
        // The channel's line at 1200 baud (index 2), 8 data bits (0x10), no parity, 1 stop bit: a
        // frame is cut short after 10 quiet characters, 83 ms there, so that a late wake-up of
        // vorn-sim or of the window's port thread on a busy machine never splits one.
        workImage->basic.serialSetting = 0x12;
        ASSERT_TRUE(saveFrameFile("doc.frm", *workImage, 0));
        testing_support::startChannelModule(sim, channel());
        if (HasFatalFailure()) return;
        openLineWindow(*main, MonitorLineParams{2, 0, 0, 1});
        w = monitorState.line.window;
        ASSERT_NE(w, nullptr);
        top = ui::QtBackend::windowWidget(*w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return top->windowHandle()->isExposed(); }, limitMs));
    }
    void TearDown() override {
        RealWindowTest::TearDown();
        monitorState.reset();
        freeImages();
    }

    // What crossed the line, for a failure's message.
    static std::string lineLog() {
        return monitorState.line.log ? "the line:\n" + monitorState.line.log->csv() : "no line log";
    }

    std::string channel() const { return (dir.path() / "ch0").string(); }

    QWidget* control(int id) const { return ui::QtBackend::controlWidget(*w, id); }
    QTableView* table(int id) const { return qobject_cast<QTableView*>(control(id)); }

    void clickOn(int id) {
        QWidget* c = control(id);
        const QPoint at = c->mapToGlobal(c->rect().center());
        x->click(at.x(), at.y());
    }
    void clickOnCell(int id, int row, int column) {
        QTableView* t = table(id);
        const QRect cell = t->visualRect(t->model()->index(row, column));
        const QPoint at = t->viewport()->mapToGlobal(cell.center());
        x->click(at.x(), at.y());
    }

    // A table's cell as the screen shows it.
    std::string shown(int id, int row, int column) const {
        QAbstractItemModel* m = table(id)->model();
        return m->data(m->index(row, column)).toString().toStdString();
    }
    int shownRows(int id) const { return table(id)->model()->rowCount(); }
    bool focused(int id) const { return QApplication::focusWidget() == control(id); }

    // The module's next channel trace line, without its time.
    std::string traced() {
        const std::optional<std::string> line = sim->lineContaining(" channel 0:232 ", limitMs);
        static const std::regex timed(R"(\d\d:\d\d:\d\d\.\d{6} channel 0:232 (.*))");
        std::smatch m;
        return line && std::regex_match(*line, m, timed) ? m[1].str() : line.value_or("(none)");
    }

    // The timeline's rows from `first`: a REQ sent with these bytes and the module's WEIGHT after
    // it with its response time; and the module's trace of both. A REQ after a WEIGHT has a
    // response time too: the user's, from the WEIGHT's last byte.
    void expectRequestAndAnswer(int first, const std::string& requestBytes) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownRows(timelineTable) >= first + 2; }, limitMs))
            << shownRows(timelineTable) << " rows";
        EXPECT_EQ(shownRows(timelineTable), first + 2);
        EXPECT_EQ(shown(timelineTable, first, directionColumn), "\u2192 sent");
        EXPECT_EQ(shown(timelineTable, first, frameColumn), "#0 REQ");
        EXPECT_EQ(shown(timelineTable, first, checkColumn), "BCC ok");
        EXPECT_EQ(shown(timelineTable, first, bytesColumn), requestBytes);
        const std::string reaction = shown(timelineTable, first, responseColumn);
        EXPECT_TRUE(first == 0 ? reaction.empty() : std::regex_match(reaction, msFigure)) << reaction;
        EXPECT_EQ(shown(timelineTable, first + 1, directionColumn), "\u2190 received");
        EXPECT_EQ(shown(timelineTable, first + 1, frameColumn), "#1 WEIGHT");
        EXPECT_EQ(shown(timelineTable, first + 1, checkColumn), "BCC ok");
        // WEIGHT with SD1 = 01 02: 57 + 30 + 31 + 30 + 32 + 03 = 11D, its check 1D
        EXPECT_EQ(shown(timelineTable, first + 1, bytesColumn), "02 57 30 31 30 32 03 31 44");
        const std::string response = shown(timelineTable, first + 1, responseColumn);
        EXPECT_TRUE(std::regex_match(response, msFigure)) << response;
        EXPECT_EQ(traced(), "rx #0 REQ ok");
        const std::string answer = traced();
        EXPECT_TRUE(std::regex_match(answer, std::regex(R"(tx #1 WEIGHT ok response \d+\.\d{3} ms)")))
            << answer;
        if (HasFailure()) ADD_FAILURE() << lineLog();
    }

    // RD1[0] given 42 with the keys of the case: F2 opens the editor with its text selected, or
    // the first digit typed opens it; Enter takes the value.
    void editFirstElement(Edit edit) {
        if (edit == Edit::F2) x->key(XInput::Key::F2);
        x->typeText("42");
        x->key(XInput::Key::Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(elementTable, 1, valueColumn) == "42"; }, limitMs))
            << shown(elementTable, 1, valueColumn);
        EXPECT_EQ(shown(elementTable, 1, hexColumn), "2A");
        // 'R' '2' 'A' '0' '0' ETX: 52 + 32 + 41 + 30 + 30 + 03 = 128, its check 28
        EXPECT_EQ(ui::getText(*w, bytesText), "Bytes: 02 52 32 41 30 30 03 32 38");
    }

    // Tab from the element table walks the fields beside it and then reaches Send.
    void tabToSend() {
        const int stops[] = {checkField, everyField, timesField, sendButton};
        for (int id : stops) {
            x->key(XInput::Key::Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return focused(id); }, limitMs)) << "Tab did not reach " << id;
        }
    }

    // The messages shown so far, one a line.
    std::string shownBoxes() const {
        std::string texts;
        for (const BoxAnswerer::Shown& b : boxes.shown()) texts += b.caption + ": " + b.text + "\n";
        return texts;
    }

    testing_support::TempDir dir;
    std::optional<SimProcess> sim;  // after dir: it ends first, removing its links
    std::optional<XInput> x;
    // A message would wait for an answer in a loop of its own: it is answered, and a failure.
    BoxAnswerer boxes;
    ui::Window* main = nullptr;
    ui::Window* w = nullptr;
    QWidget* top = nullptr;
};

TEST_P(LineWindowX11Test, SendsByClickAndByKeysShowsTheAnswerAndClosesReleasingThePort) {
    const Case c = GetParam();
    ui::setText(*w, portField, channel());
    // The rate by keys: from the port field Tab to Baud, where "1" chooses 1200.
    clickOn(portField);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused(portField); }, limitMs));
    x->key(XInput::Key::Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused(baudList); }, limitMs));
    x->typeText("1");
    const auto baud = [&] { return ui::itemText(*w, baudList, ui::selection(*w, baudList)); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return baud() == "1200"; }, limitMs)) << "Baud shows " << baud();
    clickOn(startButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitorState.line.worker || !boxes.shown().empty(); }, limitMs))
        << "the click on Start did nothing";
    ASSERT_NE(monitorState.line.worker, nullptr) << "the click on Start started no session; " << shownBoxes();
    EXPECT_EQ(ui::getText(*w, statusText), "Running: " + channel() + ", 1200 8N1.");

    // Frame #0 REQ is chosen at first, its elements 0: 52 + 30 + 30 + 30 + 30 + 03 = 115, check 15.
    clickOn(sendButton);
    expectRequestAndAnswer(0, "02 52 30 30 30 30 03 31 35");

    clickOnCell(elementTable, 1, valueColumn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui::selection(*w, elementTable) == 1; }, limitMs));
    EXPECT_TRUE(focused(elementTable));
    editFirstElement(c.edit);
    tabToSend();
    x->key(c.press == Press::Space ? XInput::Key::Space : XInput::Key::Return);
    expectRequestAndAnswer(2, "02 52 32 41 30 30 03 32 38");

    EXPECT_EQ(shownBoxes(), "");

    const std::string device = monitorState.line.device;
    if (c.closing == Closing::Escape)
        x->key(XInput::Key::Escape);
    else
        x->closeBox(static_cast<unsigned long>(top->winId()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitorState.line.window == nullptr; }, limitMs))
        << "the window is still open";
    EXPECT_EQ(monitorState.line.worker, nullptr);
    const int again = comm::openDevice(device, 100, 32);
    EXPECT_GE(again, 0) << "the session still holds the port";
    if (again >= 0) comm::closeComm(again);
}

INSTANTIATE_TEST_SUITE_P(Inputs, LineWindowX11Test,
                         ::testing::Values(Case{Edit::F2, Press::Space, Closing::Escape},
                                           Case{Edit::Typing, Press::Return, Closing::CloseBox}),
                         caseName);

}  // namespace
}  // namespace vorn::testing
