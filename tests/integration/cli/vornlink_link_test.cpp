// vornlink's link commands against the in-process module: the requests are those the editor's
// dialogs send for the same work, the messages are the editor's as "caption: text", the exit
// status says whether the module and the link did their part. Ctrl+C during a transfer sends the
// abort request; the monitor prints 20 bytes a line until its time limit. Not covered here: the
// pseudo-terminal and the executable (vornlink_process_test.cpp).
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "cli/vornlink.h"
#include "document/file_replace.h"
#include "document/frame_file.h"
#include "flash/flash_state.h"
#include "flash/lib_write.h"
#include "flash/library_file.h"
#include "flash/open_library.h"
#include "link/comm_read.h"
#include "link/comm_write.h"
#include "link/link_state.h"
#include "link/run_stop.h"
#include "platform/ui/console.h"
#include "resources/comm_read_ids.h"
#include "resources/lib_write_ids.h"
#include "resources/run_stop_ids.h"
#include "support/documents.h"
#include "support/files.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

using Requests = std::vector<std::vector<std::uint8_t>>;
using testing_support::vornlinkInProcess;

// The signal of a closed terminal; a Windows console has none, and its Ctrl+Break ends the work
// as a hang-up does.
#ifdef _WIN32
constexpr int hangUp = SIGBREAK;
#else
constexpr int hangUp = SIGHUP;
#endif

class VornlinkLink : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        testing::mapPorts({"sim"});
        ASSERT_TRUE(allocateImages());
        applyNewDocument();
        copySavedToWork();
    }
    void TearDown() override {
        ui::headless().reset();
        testing::restorePorts();
        freeImages();
    }
    // The editor on the headless backend: Connect, the dialog, Disconnect; the requests it sent.
    // With keepModule the rack keeps what it holds, and the requests are those sent now.
    Requests editor(const char* templateName, ui::Procedure procedure, std::function<void(ui::Window&)> user,
                    bool keepModule = false) {
        if (!keepModule) comm::simRack().reset();
        const std::size_t before = comm::simRack().requests().size();
        ui::Window* main =
            ui::createMainWindow("FrEditor", [](ui::Window&, const ui::Event&) { return false; });
        EXPECT_TRUE(connectCommand(*main));
        ui::headless().onDialog(templateName, std::move(user));
        ui::runModal(main, templateName, procedure);
        EXPECT_TRUE(disconnectCommand(*main));
        EXPECT_EQ(ui::headless().pendingAnswers(), 0u);
        linkState.reset();
        ui::headless().reset();
        const Requests& all = comm::simRack().requests();
        return Requests(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    testing_support::VornlinkResult vornlink(std::vector<std::string> args) {
        comm::simRack().reset();
        return vornlinkInProcess(std::move(args));
    }
    void saveDocument(const std::function<void(FrameFileImage&)>& fill, const std::string& path) {
        applyNewDocument(*savedImage);
        fill(*savedImage);
        testing_support::layOut(*savedImage);
        ASSERT_TRUE(saveFrameFile(path, *savedImage, 0));
    }

    testing_support::TempDir dir;
};

TEST_F(VornlinkLink, WriteSendsWhatTheEditorsWriteSends) {
    saveDocument(testing_support::fillThreeFrames, "doc.frm");
    copySavedToWork();
    const Requests byEditor = editor("COMMREAD", COMM_WRITE, [](ui::Window& dlg) {
        ui::user::select(dlg, commread::slotList, 2);
        ui::user::click(dlg, commread::allRadio);
        ui::headless().answer(ui::idOk);
        ui::user::click(dlg, commread::startButton);
        ui::user::click(dlg, commread::cancelButton);
    });
    const auto run = vornlink({"write", "doc.frm", "--port", "sim", "--slot", "2"});
    EXPECT_EQ(comm::simRack().requests(), byEditor);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Connect: Connection is completed.\nTransfer Basic Parameters: Completed.\n"
              "Transfer Frame Data: Completed.\nDisconnect: Disconnection is completed.\n");
    EXPECT_EQ(run.err, "");
    // Stop, 30 bytes to area 33, the image to area 44: the document is for the RS-422 side.
    EXPECT_EQ(comm::simRack().slot(2).channels[1].frameData.size(), 4u + 3 * (32 + 38 + 40));
}

TEST_F(VornlinkLink, OutcomesComeAsTheyHappenInOrderWithTheProgressLine) {
    saveDocument(testing_support::fillThreeFrames, "doc.frm");
    comm::simRack().reset();
    // Standard output and standard error on one terminal, as a person sees them.
    std::FILE* terminal = testing_support::scratchFile();
    EXPECT_EQ(testing_support::vornlinkOn({"write", "doc.frm", "--port", "sim", "--slot", "2"},
                                          cli::Streams{terminal, terminal, true}),
              0);
    const std::string seen = testing_support::contentsOf(terminal);
    // what is seen, in this order
    const std::vector<std::string> order{
        "Connect: Connection is completed.\n",       "%",
        "\nTransfer Basic Parameters: Completed.\n", "%",
        "\nTransfer Frame Data: Completed.\n",       "Disconnect: Disconnection is completed.\n"};
    std::size_t at = 0;
    for (const std::string& part : order) {
        const std::size_t found = seen.find(part, at);
        ASSERT_NE(found, std::string::npos) << "\"" << part << "\" after " << at << " in " << seen;
        at = found + part.size();
    }
}

TEST_F(VornlinkLink, WriteToTheOtherChannelThanTheDocumentsIsRefused) {
    // A document of the RS-232C side, its link type "Dial-Up Modem".
    saveDocument([](FrameFileImage& image) { image.basic.linkType = 2; }, "doc.frm");
    auto run = vornlink({"write", "doc.frm", "--port", "sim", "--slot", "1", "--side", "rs422"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "vornlink: --side rs422 disagrees with the document, which is for the RS232 side: a Write "
              "follows the document's channel (switch the channel in the document first)\n");
    EXPECT_TRUE(comm::simRack().requests().empty());
    run = vornlink({"-q", "write", "doc.frm", "--port", "sim", "--slot", "1", "--side", "rs232"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(comm::simRack().slot(1).channels[0].basicParams[2], 2);  // the type as the document has it
}

TEST_F(VornlinkLink, ReadAllMakesTheFrameFileOfWhatTheModuleHolds) {
    // The edited document on the RS-422 side, where its type 2 is "RS 485".
    saveDocument(
        [](FrameFileImage& image) {
            testing_support::fillEditedDocument(image);
            image.basic.channelSide = 422;
        },
        "doc.frm");
    // vornlink in this process makes its own document copies.
    const auto written = std::make_unique<FrameFileImage>(*savedImage);
    comm::simRack().reset();
    ASSERT_EQ(
        vornlinkInProcess({"write", "doc.frm", "--port", "sim", "--slot", "4", "--side", "rs422"}).status, 0);
    const Requests byEditor = editor(
        "COMMREAD", COMM_READ,
        [](ui::Window& dlg) {
            ui::user::select(dlg, commread::slotList, 4);
            ui::user::click(dlg, commread::rs422Radio);
            ui::user::click(dlg, commread::allRadio);
            ui::headless().answer(ui::idOk);
            ui::user::click(dlg, commread::startButton);
            ui::user::click(dlg, commread::cancelButton);
        },
        true);
    const std::size_t before = comm::simRack().requests().size();
    const auto run =
        vornlinkInProcess({"read", "--port", "sim", "--slot", "4", "--side", "rs422", "-o", "r.frm"});
    const Requests& all = comm::simRack().requests();
    EXPECT_EQ(Requests(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), byEditor);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Connect: Connection is completed.\nReceive Basic Parameters: Completed.\n"
              "Receive Frame Data: Completed.\nDisconnect: Disconnection is completed.\n");
    auto read = std::make_unique<FrameFileImage>();
    std::optional<int> port;
    ASSERT_TRUE(loadFrameFile("r.frm", *read, port));
    EXPECT_EQ(port, 0);
    EXPECT_EQ(read->basic.channelSide, 422);
    EXPECT_EQ(fieldText(read->basic.initCommand), "ATDT1");
    EXPECT_EQ(fieldText(read->frames[0].frameName), "REQ");
    EXPECT_EQ(fieldText(read->frames[1].frameName), "ANSWER");
    EXPECT_EQ(read->frames[2].frameName[0], '\0');
    // The frames as written, byte for byte (the deleted frame 6 is not sent, so not received).
    EXPECT_EQ(std::memcmp(&read->frames[0], &written->frames[0], 2 * sizeof(FrameRecord)), 0);
}

TEST_F(VornlinkLink, RunAndStopAsChangeRunStopDoes) {
    // command | its button in the dialog | the outcome printed
    const struct {
        const char* command;
        int button;
        const char* out;
    } cases[] = {{"run", runstop::runButton, "Start: OK !!\n"},
                 {"stop", runstop::stopButton, "Stop: OK !!\n"}};
    for (const auto& c : cases) {
        const int button = c.button;
        const Requests byEditor = editor("COMMOCHANGE", COMM_OCHANGE, [button](ui::Window& dlg) {
            ui::user::select(dlg, runstop::slotList, 3);
            ui::user::click(dlg, runstop::rs422Radio);
            ui::headless().answer(ui::idOk);
            ui::user::click(dlg, button);
            ui::user::click(dlg, runstop::closeButton);
        });
        const auto run = vornlink({c.command, "--port", "sim", "--slot", "3", "--side", "rs422"});
        EXPECT_EQ(comm::simRack().requests(), byEditor) << c.command;
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, std::string("Connect: Connection is completed.\n") + c.out +
                               "Disconnect: Disconnection is completed.\n");
    }
}

TEST_F(VornlinkLink, LibraryWriteInformationAndModes) {
    std::vector<std::uint8_t> lib(1000, 0x55);
    std::fill_n(lib.begin(), libraryHeaderSize, 0);
    std::copy_n(librarySignature, sizeof librarySignature, lib.begin());
    lib[libraryCodeOffset] = 0xCC;
    std::copy_n("Test library", 12, lib.begin() + libraryDescriptionOffset);
    std::ofstream("t.lib", std::ios::binary).write(reinterpret_cast<const char*>(lib.data()), 1000);
    ASSERT_EQ(loadLibraryFile("t.lib", loadedLibrary), LibraryLoad::ok);
    const Requests byEditor = editor("DlgWriteLib", DLGPROCLIBWRITE, [](ui::Window& dlg) {
        ui::user::select(dlg, libwrite::slotList, 1);
        ui::user::click(dlg, libwrite::writeButton);
        ui::user::click(dlg, libwrite::cancelButton);
    });
    flashState.reset();
    auto run = vornlink({"lib", "write", "t.lib", "--port", "sim", "--slot", "1"});
    EXPECT_EQ(comm::simRack().requests(), byEditor);
    EXPECT_EQ(run.out,
              "Connect: Connection is completed.\nWrite: Lib file transmission is completed.\n"
              "Disconnect: Disconnection is completed.\n");
    // The module keeps what the last run wrote only within one rack; write and read in one.
    comm::simRack().reset();
    ASSERT_EQ(vornlinkInProcess({"lib", "write", "t.lib", "--port", "sim", "--slot", "1"}).status, 0);
    run = vornlinkInProcess({"-q", "info", "--port", "sim", "--slot", "1", "--lib"});
    EXPECT_EQ(run.out, "Description: Test library\n");
    run = vornlinkInProcess({"-q", "info", "--port", "sim", "--slot", "1", "--os"});
    EXPECT_EQ(run.out, "Description: Vorn OS Ver 1.00\n");
    run = vornlinkInProcess({"-q", "mode", "--port", "sim", "--slot", "1", "--location", "remote", "--write",
                             "pavo", "library", "stand-alone"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    const auto& requests = comm::simRack().requests();
    // The block of the mode write: function F1, remote, Pavo, Library, Stand Alone, 0.
    const std::string block(requests[requests.size() - 2].begin(), requests[requests.size() - 2].end());
    EXPECT_NE(block.find("F101030201"
                         "00"),
              std::string::npos)
        << block;
    run = vornlinkInProcess({"-q", "mode", "--port", "sim", "--slot", "1", "--location", "remote"});
    EXPECT_EQ(run.out,
              "Location: Remote\nRS-232C: Pavo Mode\nRS-422: Library Mode\nChannel: Stand Alone\n"
              "Mode switch number : 9 [Online Mode]\n");
    comm::simRack().slot(1).modeSwitch = 6;
    run = vornlinkInProcess({"-q", "mode", "--port", "sim", "--slot", "1"});
    EXPECT_EQ(run.out,
              "Location: Local\nRS-232C: Pavo Mode\nRS-422: User Defined Mode\nChannel: Stand Alone\n"
              "Mode switch number : 6 [Offline Mode]\n");
}

TEST_F(VornlinkLink, FailuresGoToStandardErrorWithExitStatusOne) {
    saveDocument(testing_support::fillThreeFrames, "doc.frm");
    comm::simRack().reset();
    comm::simRack().setModulePresent(5, false);
    auto run = vornlinkInProcess({"stop", "--port", "sim", "--slot", "5", "--side", "rs232"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Connect: Connection is completed.\nDisconnect: Disconnection is completed.\n");
    EXPECT_EQ(run.err, "Response NAK: Invalid Slot Number!\n");
    // The module stays silent: the clock moves a second at every reading.
    testing::ManualClock clock;
    clock.step = 1000;
    clock.install();
    comm::simRack().reset();
    comm::simRack().faults.noAnswer = true;
    run = vornlinkInProcess({"-q", "write", "doc.frm", "--port", "sim", "--slot", "0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "No Response: Time Out Error.\n");
    run = vornlinkInProcess({"write", "missing.frm", "--port", "sim", "--slot", "0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "File Open Error: Can't open the frame file. (missing.frm)\n");
    run = vornlinkInProcess({"write", "doc.frm", "--port", "sim", "--slot", "12"});
    EXPECT_EQ(run.status, 2);
}

TEST_F(VornlinkLink, CtrlCTerminateOrHangUpDuringATransferSendsTheAbortRequest) {
    saveDocument(testing_support::fillLargestDocument, "doc.frm");
    // what stops the transfer: Ctrl+C, or the signal of a service manager, timeout or a closed
    // terminal (0 = Ctrl+C as the console backend is told of it)
    for (const int signal : {0, SIGINT, SIGTERM, hangUp}) {
        SCOPED_TRACE(signal);
        comm::simRack().reset();
        int blocks = 0;
        comm::simRack().trace = [&](sim::Direction d, std::span<const std::uint8_t> bytes) {
            if (d != sim::Direction::Request || bytes.size() <= 3 || bytes[2] != '2' || ++blocks != 3) return;
            if (signal == 0)
                ui::console::interrupt();
            else
                std::raise(signal);
        };
        const auto run =
            vornlinkInProcess({"write", "doc.frm", "--port", "sim", "--slot", "0", "--what", "frames"});
        comm::simRack().trace = nullptr;
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "vornlink: interrupted\n");
        const Requests& requests = comm::simRack().requests();
        // Connect, Stop, three blocks, the abort request in place of the fourth, Disconnect.
        ASSERT_EQ(requests.size(), 7u);
        EXPECT_EQ(requests[5][2], '*');
        EXPECT_EQ(std::string(requests[5].begin() + 3, requests[5].begin() + 9), "002211");
        EXPECT_EQ(std::string(requests[5].begin() + 9, requests[5].begin() + 11), "03");  // block 3
        EXPECT_FALSE(comm::simRack().connected());
    }
}

TEST_F(VornlinkLink, TheMonitorPrintsTwentyBytesALineUntilItsTimeLimit) {
    testing::ManualClock clock;
    clock.step = 1;
    clock.install();
    comm::simRack().reset();
    auto& received = comm::simRack().slot(2).channels[0].received;
    for (int b = 0; b < 30; ++b) received.push_back(static_cast<std::uint8_t>(b));
    const auto run = vornlinkInProcess({"monitor", "--port", "sim", "--slot", "2", "--side", "rs232", "--hex",
                                        "--duration", "3", "-o", "cap.bin"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The outcome lines come as they happen, around the capture.
    EXPECT_EQ(run.out,
              "Connect: Connection is completed.\n"
              "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 \n"
              "14 15 16 17 18 19 1a 1b 1c 1d \n"
              "Disconnect: Disconnection is completed.\n");
    std::string expected;
    for (int b = 0; b < 30; ++b) expected += static_cast<char>(b);
    EXPECT_EQ(testing_support::fileText("cap.bin"), expected);
}

TEST_F(VornlinkLink, QuietGoesBeforeOrAfterTheCommandsOptions) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-q", "run", "--port", "sim", "--slot", "2", "--side", "rs232"},
          {"run", "--port", "sim", "--slot", "2", "--side", "rs232", "-q"},
          {"run", "--quiet", "--port", "sim", "--slot", "2", "--side", "rs232"}}) {
        const auto run = vornlink(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(VornlinkLink, QuietMonitorStillPrintsTheCaptureItWasAskedFor) {
    testing::ManualClock clock;
    clock.step = 1;
    clock.install();
    comm::simRack().reset();
    // standard output a terminal | what is printed
    const struct {
        bool terminal;
        const char* out;
    } cases[] = {
        {false, "A \x1b ] bl \n"},
        // On a terminal the byte 0x1B (no two-letter name) is shown, not sent to the terminal.
        {true, "A \\x1b ] bl \n"},
    };
    for (const auto& c : cases) {
        for (std::uint8_t b : {0x41, 0x1B, 0x5D, 0x07})
            comm::simRack().slot(2).channels[0].received.push_back(b);
        const std::vector<std::string> args{"-q", "monitor", "--port", "sim",        "--slot",
                                            "2",  "--side",  "rs232",  "--duration", "3"};
        const auto run = vornlinkInProcess(args, c.terminal);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(VornlinkLink, ACaptureStoppedByASignalIsSavedAndSucceeds) {
    for (const int signal : {SIGTERM, hangUp}) {
        SCOPED_TRACE(signal);
        comm::simRack().reset();
        // The line carries its bytes at the clock's 20th reading, the signal comes at its 40th
        // (the time limit, far off, has the clock read at every pass).
        int readings = 0;
        ui::setClock([&] {
            ++readings;
            if (readings == 20) {
                const std::uint8_t line[] = {'O', 'K'};
                comm::simRack().transmitOnLine(line);
            }
            if (readings == 40) std::raise(signal);
            return static_cast<std::uint32_t>(readings * 10);
        });
        const auto run =
            vornlinkInProcess({"listen", "--port", "sim", "-o", "cap.bin", "--duration", "1000"});
        ui::setClock({});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "O K \n");
        EXPECT_EQ(testing_support::fileText("cap.bin"), "OK");
    }
}

TEST_F(VornlinkLink, ListenReadsTheTransmitLineInAsciiRendering) {
    comm::simRack().reset();
    // The line carries its bytes once the capture runs (Start empties the port's queue first):
    // the clock hands them over at its 20th reading and moves 10 ms a reading.
    std::uint32_t now = 0;
    int readings = 0;
    ui::setClock([&] {
        if (++readings == 20) {
            const std::uint8_t line[] = {0x02, 'A', 0xFF, 0x0D};
            comm::simRack().transmitOnLine(line);
        }
        return now += 10;
    });
    const auto run = vornlinkInProcess({"listen", "--port", "sim", "--duration", "1"});
    ui::setClock({});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "sx A ER cr \n");
    EXPECT_TRUE(comm::simRack().requests().empty());
}

TEST_F(VornlinkLink, OutputsThatAreNoRegularFileAreWrittenIntoAndKept) {
    saveDocument(testing_support::fillThreeFrames, "doc.frm");
    ASSERT_EQ(vornlink({"write", "doc.frm", "--port", "sim", "--slot", "1"}).status, 0);
    const bool device = testing_support::makeNullDevice("null");
    // -o | command
    const std::vector<std::vector<std::string>> commands{
        {"read", "--port", "sim", "--slot", "1", "--side", "rs422"},
        {"monitor", "--port", "sim", "--slot", "1", "--side", "rs422", "--duration", "0"},
    };
    for (std::vector<std::string> args : commands) {
        SCOPED_TRACE(args[0]);
        args.insert(args.end(), {"-o", "null"});
        if (device) {
            const auto run = vornlinkInProcess(args);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(std::filesystem::is_character_file("null"));
        }
        args.back() = "-";
        const auto run = vornlinkInProcess(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // Standard output carries the file alone; the outcomes go to standard error.
        EXPECT_EQ(run.out.size(), args[0] == "read" ? sizeof(FrameFileImage) : 0u);
        EXPECT_EQ(run.err.rfind("Connect: Connection is completed.\n", 0), 0u) << run.err;
    }
}

TEST_F(VornlinkLink, WriteNeverWritesFrameDwnThroughALink) {
    SKIP_ON_WINDOWS(testing_support::noSymlinks);
    saveDocument(testing_support::fillThreeFrames, "doc.frm");
    std::ofstream("victim.txt") << "keep";
    std::filesystem::create_symlink("victim.txt", "frame.dwn");
    const auto run = vornlink({"-q", "write", "doc.frm", "--port", "sim", "--slot", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing_support::fileText("victim.txt"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink("frame.dwn"));
    EXPECT_EQ(std::filesystem::file_size("frame.dwn"), 4u + 3 * (32 + 38 + 40));
}

TEST_F(VornlinkLink, AFrameDwnThatCannotBeWrittenChangesNothingInTheModule) {
    saveDocument(testing_support::fillThreeFrames, "doc.frm");
    // The disk is full when "frame.dwn" is written.
    setFileFaultHook([](FileStep step, const std::string& path) {
        return step == FileStep::write && path.rfind("frame.dwn", 0) == 0;
    });
    const auto run = vornlink({"write", "doc.frm", "--port", "sim", "--slot", "1"});
    setFileFaultHook({});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "System Error: Insufficient Hard Disk.\n");
    // Connect and Disconnect only: no Stop, no basic parameters.
    const Requests& requests = comm::simRack().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(std::string(requests[0].begin() + 1, requests[0].begin() + 5), "yCFF");
    EXPECT_EQ(std::string(requests[1].begin() + 1, requests[1].begin() + 5), "yDFF");
    EXPECT_TRUE(comm::simRack().slot(1).channels[1].basicParams == std::vector<std::uint8_t>(30, 0));
}

}  // namespace
}  // namespace vorn
