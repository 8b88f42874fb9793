// Cancel of the progress dialog in the real window, given as the window system gives it: a click
// on the button, Space or Enter with the button focused, Escape, and the close request a window
// manager sends, all made in the X server while the program waits for the module. The module
// is vorn-sim on a pseudo-terminal at a paced 9,600 baud, each answer held back a while, so that
// the input lands while a block is awaited. For Write All, Flash Memory > Write and Read All:
// the abort request goes in place of the next block, nothing follows it, no message is shown,
// the dialog is gone, the menus are those of a connected link, and the next command works.
// What the abort request holds and when the module gets it, headless, is the integration
// tests' (tests/integration/link).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/app.h"
#include "document/frame_image.h"
#include "flash/lib_write.h"
#include "flash/library_file.h"
#include "link/comm_read.h"
#include "link/comm_write.h"
#include "link/download_image.h"
#include "link/link_coding.h"
#include "link/progress_dialog.h"
#include "platform/ui/qt/qt_backend.h"
#include "resources/comm_read_ids.h"
#include "resources/lib_write_ids.h"
#include "resources/main_window_ids.h"
#include "resources/progress_dialog_ids.h"
#include "support/documents.h"
#include "support/files.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "x11/x11_support.h"
#include "x11/x_input.h"

namespace vorn::testing {
namespace {

namespace mw = mainwindow;
namespace fs = std::filesystem;

enum class Input { Click, Space, Enter, Escape, CloseBox };
enum class Transfer { WriteAll, FlashWrite, ReadAll };

// A block request as vorn-sim traced it: STX 'z' sub, slot (2), area (2), then for a write the
// more flag (2) and the block number (2), for a read the block number (2).
struct BlockRequest {
    char sub;
    int area;
    int block;
};

std::optional<BlockRequest> blockRequest(const std::vector<std::uint8_t>& r, bool writing) {
    if (r.size() < 11 || r[1] != 'z') return std::nullopt;
    const int area = (r[5] - '0') * 10 + (r[6] - '0');
    const std::size_t at = writing ? 9 : 7;
    return BlockRequest{static_cast<char>(r[2]), area, moduleHexPair(r[at], r[at + 1])};
}

// Where the progress dialog's Cancel button is on the screen and which X window the dialog is,
// noted on the program's thread whenever the button is painted.
class ProgressDialogWatch final : public QObject {
public:
    ProgressDialogWatch() { qApp->installEventFilter(this); }
    ~ProgressDialogWatch() override { qApp->removeEventFilter(this); }
    ProgressDialogWatch(const ProgressDialogWatch&) = delete;
    ProgressDialogWatch& operator=(const ProgressDialogWatch&) = delete;

    std::atomic<bool> seen{false};
    std::atomic<int> x{0}, y{0};
    std::atomic<unsigned long> window{0};

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || !qobject_cast<QPushButton*>(o)) return false;
        for (ui::Window* w : ui::liveWindows()) {
            if (w->templateName != "WORKINGSTATE") continue;
            auto* button = static_cast<QWidget*>(o);
            if (ui::QtBackend::controlWidget(*w, progressdialog::cancelButton) != button) continue;
            const QPoint centre = button->mapToGlobal(button->rect().center());
            x = centre.x();
            y = centre.y();
            window = static_cast<unsigned long>(button->window()->winId());
            seen = true;
        }
        return false;
    }
};

// On a thread of its own, as the user beside the program: follows the module's trace until
// `after` blocks of the transfer's data area have gone, gives the input, and keeps following
// until the abort request. A program that goes on sending after the input is stopped by ending
// the module, so that a failing run ends soon.
class User {
public:
    static constexpr int dataArea = 22;
    static constexpr int blocksBeforeInput = 3;
    static constexpr int blocksLeftToNotice = 6;

    User(SimProcess& sim, ProgressDialogWatch& watch, Input input, bool writing)
        : sim_(sim), watch_(watch), input_(input), writing_(writing), thread_([this] { run(); }) {}
    ~User() { join(); }
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // What follows is read once the thread has ended.
    void join() {
        if (thread_.joinable()) thread_.join();
    }
    int blockAtInput = -1;  // the last data block the module had got when the input was given
    std::optional<BlockRequest> lastData;
    std::optional<BlockRequest> abort;
    int dataAfterInput = 0;
    bool inputGiven = false;
    std::string failure;

private:
    void run() {
        XInput x(xDisplay);
        if (!x.usable()) {
            failure = "the X server takes no input from XTest";
            return;
        }
        int dataBlocks = 0;
        while (!abort) {
            const auto line = sim_.nextLine(20'000);
            if (!line) {
                failure = "the module's trace ended without an abort request";
                return;
            }
            const auto bytes = traceRequest(*line);
            if (!bytes) continue;
            const auto r = blockRequest(*bytes, writing_);
            if (!r || r->area != dataArea) continue;
            if (r->sub == '*') {
                abort = r;
                return;
            }
            lastData = r;
            ++dataBlocks;
            if (inputGiven && ++dataAfterInput >= blocksLeftToNotice) {
                failure = "the transfer went on after the input";
                sim_.stop();
                return;
            }
            if (inputGiven || dataBlocks < blocksBeforeInput || !watch_.seen) continue;
            blockAtInput = r->block;
            give(x);
            inputGiven = true;
        }
    }

    void give(XInput& x) {
        switch (input_) {
        case Input::Click:
            x.click(watch_.x, watch_.y);
            return;
        case Input::Space:
            x.key(XInput::Key::Space);
            return;
        case Input::Enter:
            x.key(XInput::Key::Return);
            return;
        case Input::Escape:
            x.key(XInput::Key::Escape);
            return;
        case Input::CloseBox:
            x.closeBox(watch_.window);
            return;
        }
    }

    SimProcess& sim_;
    ProgressDialogWatch& watch_;
    Input input_;
    bool writing_;
    std::thread thread_;
};

struct Case {
    Transfer transfer;
    Input input;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* transfers[] = {"WriteAll", "FlashWrite", "ReadAll"};
    static const char* inputs[] = {"Click", "Space", "Enter", "Escape", "CloseBox"};
    return std::string(transfers[static_cast<int>(info.param.transfer)]) + "_" +
           inputs[static_cast<int>(info.param.input)];
}

// A library file of 20,000 bytes: the signature, code 0x2A and its description, then filler.
void writeLibrary(const fs::path& path) {
    std::vector<std::uint8_t> bytes(20'000, 0);
    std::copy(std::begin(librarySignature), std::end(librarySignature), bytes.begin());  // with its zero
    const std::uint8_t between[] = {0xAA, 0xBB, 0xCC};                                   // 14..16
    std::copy(std::begin(between), std::end(between), bytes.begin() + sizeof librarySignature);
    bytes[libraryCodeOffset] = 0x2A;
    const std::uint8_t length[] = {0xFF, 0xFF, 0x11, 0x22};  // 18..19 the length, then 20..21
    std::copy(std::begin(length), std::end(length), bytes.begin() + libraryLengthOffset);
    const std::string description = "Demo library";
    std::copy(description.begin(), description.end(), bytes.begin() + libraryDescriptionOffset);
    for (std::size_t k = libraryHeaderSize; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(k);
    testing_support::writeBytes(path.string(), bytes);
}

class ProgressCancelX11Test : public RealWindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        RealWindowTest::SetUp();
        if (IsSkipped()) return;
        main = createApplicationWindow();
        ASSERT_NE(main, nullptr);
        QCoreApplication::processEvents();  // the deferred initialisation
        testing_support::fillLargestDocument(*workImage);
    }
    void TearDown() override {
        RealWindowTest::TearDown();
        freeImages();
    }

    // vorn-sim on a pseudo-terminal as COM1, answering each request 250 ms late.
    void startModule(std::vector<std::string> options) {
        options.insert(options.end(), {"--pace", "--baud", "9600", "--delay", "250"});
        sim.emplace(options);
        setenv("VORN_COM1", sim->path().c_str(), 1);
    }

    // The transfer of the case, from its dialog, with the user's input given during it.
    void transferWithInput(Input input) {
        switch (GetParam().transfer) {
        case Transfer::WriteAll:
            return inDialog("COMMREAD", COMM_WRITE, commread::allRadio, commread::slotList,
                            commread::startButton, commread::cancelButton, input, true);
        case Transfer::FlashWrite:
            return inDialog("DlgWriteLib", DLGPROCLIBWRITE, 0, libwrite::slotList, libwrite::writeButton,
                            libwrite::cancelButton, input, true);
        case Transfer::ReadAll:
            return inDialog("COMMREAD", COMM_READ, commread::allRadio, commread::slotList,
                            commread::startButton, commread::cancelButton, input, false);
        }
    }

    void inDialog(const char* name, ui::Procedure proc, int optionRadio, int slotList, int startButton,
                  int closeButton, Input input, bool writing) {
        OnDialog steps(name, [&](ui::Window& d) {
            if (optionRadio) ui::user::click(d, optionRadio);
            ui::user::select(d, slotList, 0);
            ProgressDialogWatch watch;
            user.emplace(*sim, watch, input, writing);
            ui::user::click(d, startButton);
            user->join();
            progressLeft = false;
            for (ui::Window* w : ui::liveWindows())
                progressLeft = progressLeft || w->templateName == "WORKINGSTATE";
            ui::user::click(d, closeButton);
        });
        ui::runModal(main, name, proc);
        ASSERT_TRUE(steps.ran());
    }

    // The Online menu's entries that a connected link enables.
    void expectConnectedMenu() {
        QMenu* online = ui::QtBackend::menuBar(*main)->actions().at(mw::onlineMenuIndex)->menu();
        const QList<QAction*> items = online->actions();
        EXPECT_FALSE(items.at(0)->isEnabled());  // Connect
        EXPECT_TRUE(items.at(1)->isEnabled());   // Disconnect
        EXPECT_TRUE(items.at(2)->isEnabled());   // Read
        EXPECT_TRUE(items.at(3)->isEnabled());   // Write
    }

    // The requests the module got from now up to the first with this body prefix.
    std::vector<std::vector<std::uint8_t>> requestsUpTo(const std::string& prefix) {
        std::vector<std::vector<std::uint8_t>> got;
        while (const auto line = sim->nextLine(20'000)) {
            auto bytes = traceRequest(*line);
            if (!bytes) continue;
            got.push_back(std::move(*bytes));
            const auto& r = got.back();
            if (r.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), r.begin() + 1)) break;
        }
        return got;
    }

    testing_support::TempDir dir;
    ui::Window* main = nullptr;
    std::optional<SimProcess> sim;
    std::optional<User> user;
    bool progressLeft = true;
};

TEST_P(ProgressCancelX11Test, CancelSendsTheAbortRequestAtTheNextBlock) {
    const Case c = GetParam();
    if (c.transfer == Transfer::ReadAll) {
        // The module holds the largest document's frame data, as a Write would have left them.
        ASSERT_TRUE(buildDownloadImage(*main));
        fs::rename(downloadFileName, "held.dwn");
        startModule({"--frame-data", "0:232:held.dwn"});
    } else {
        startModule({});
    }
    if (c.transfer == Transfer::FlashWrite) {
        writeLibrary("big.lib");
        ASSERT_EQ(loadLibraryFile("big.lib", loadedLibrary), LibraryLoad::ok);
    }
    const BoxAnswerer boxes;
    ASSERT_TRUE(ui::user::menuCommand(*main, mw::cmdConnect));
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::size_t boxesBefore = boxes.shown().size();

    transferWithInput(c.input);

    ASSERT_TRUE(user);
    EXPECT_EQ(user->failure, "");
    ASSERT_TRUE(user->inputGiven);
    ASSERT_TRUE(user->abort) << "no abort request";
    ASSERT_TRUE(user->lastData);
    // The abort request stands in the place of the block after the last one sent, and that is
    // the next block after the one under way when the input came (or the one after it, when the
    // input reached the program just after that block's pump).
    EXPECT_EQ(user->abort->block, user->lastData->block + 1);
    EXPECT_GE(user->abort->block, user->blockAtInput + 1);
    EXPECT_LE(user->abort->block, user->blockAtInput + 2);
    EXPECT_FALSE(progressLeft);
    // Only the reports of what completed before the transfer that was cancelled.
    std::vector<std::string> captions;
    for (std::size_t k = boxesBefore; k < boxes.shown().size(); ++k)
        captions.push_back(boxes.shown()[k].caption);
    const std::vector<std::string> expected =
        c.transfer == Transfer::WriteAll  ? std::vector<std::string>{"Write", "Transfer Basic Parameters"}
        : c.transfer == Transfer::ReadAll ? std::vector<std::string>{"Read", "Receive Basic Parameters"}
                                          : std::vector<std::string>{};
    EXPECT_EQ(captions, expected);
    expectConnectedMenu();

    // The next command works, and is the next thing the module hears.
    ASSERT_TRUE(ui::user::menuCommand(*main, mw::cmdDisconnect));
    const auto after = requestsUpTo("yDFF");
    ASSERT_EQ(after.size(), 1u) << "requests between the abort and Disconnect";
    EXPECT_EQ(boxes.shown().back().text, "Disconnection is completed.");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ProgressCancelX11Test,
    ::testing::Values(Case{Transfer::WriteAll, Input::Click}, Case{Transfer::WriteAll, Input::Space},
                      Case{Transfer::WriteAll, Input::Enter}, Case{Transfer::WriteAll, Input::Escape},
                      Case{Transfer::WriteAll, Input::CloseBox}, Case{Transfer::FlashWrite, Input::Click},
                      Case{Transfer::FlashWrite, Input::Escape}, Case{Transfer::FlashWrite, Input::CloseBox},
                      Case{Transfer::ReadAll, Input::Click}, Case{Transfer::ReadAll, Input::Space},
                      Case{Transfer::ReadAll, Input::CloseBox}),
    caseName);

}  // namespace
}  // namespace vorn::testing
