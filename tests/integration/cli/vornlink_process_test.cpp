// The vornlink executable: over a pseudo-terminal against vorn-sim it sends what the editor sends
// in-process for the same Write; its exit statuses for success, a failure of the module or the
// link, a refused document and a usage error, with their texts on standard error.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "document/frame_file.h"
#include "link/comm_read.h"
#include "link/comm_write.h"
#include "link/run_stop.h"
#include "support/documents.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/port_lock.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

using testing_support::vornlinkProcess;
#ifndef _WIN32
using testing_support::exitStatusOf;
using testing_support::startVornlink;
#endif

// Runs vornlink as a child process and judges it by its exit status, its output, the files it
// leaves and the requests its peer received. The fixture builds a document with three frames in
// memory and saves it as doc.frm, which most of the runs take as input. Where a module is needed,
// a SimProcess stands at the other end of the line and its path() becomes the --port argument. A
// peer hands out its requests in order, so each read continues where the one before it stopped.
class VornlinkProcess : public ::testing::Test {
protected:
    // The images must exist before the document is filled in, and the layout comes before the
    // save. The copy to the work image is last, so that the in-process transfer and doc.frm start
    // from the same document.
    void SetUp() override {
        ui::headless().reset();
        ASSERT_TRUE(allocateImages());
        applyNewDocument();
        testing_support::fillThreeFrames(*savedImage);
        testing_support::layOut(*savedImage);
        ASSERT_TRUE(saveFrameFile("doc.frm", *savedImage, 0));
        copySavedToWork();
    }
    void TearDown() override {
        testing::restorePorts();
        freeImages();
    }
    // As a member it is built before SetUp runs and destroyed after TearDown, so it outlasts every
    // file a test makes.
    testing_support::TempDir dir;
};

#ifdef _WIN32
TEST_F(VornlinkProcess, TerminateOrHangUpEndsLikeCtrlCAndReleasesThePort) {
    SKIP_ON_WINDOWS("a program there gets no SIGTERM or SIGHUP from another");
}
#else
using testing_support::lockFileOf;

// Each signal gets two runs, one of listen and one of write, because the same interruption counts
// as success for a capture and as failure for a transfer.
TEST_F(VornlinkProcess, TerminateOrHangUpEndsLikeCtrlCAndReleasesThePort) {
    SKIP_WITHOUT_SERIAL_LINE();
    // The transfer must still be running when the signal arrives; a short document could be
    // finished by then, even on a paced line.
    testing_support::fillLargestDocument(*savedImage);
    testing_support::layOut(*savedImage);
    ASSERT_TRUE(saveFrameFile("large.frm", *savedImage, 0));
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // A capture stopped so is saved and succeeds.
        {
            testing::SimProcess peer({"--stream", "counter", "--pace"}, false);
            const pid_t pid = startVornlink({"listen", "--port", peer.path(), "-o", "cap.bin"});
            ASSERT_GT(pid, 0);
            // The lock file is looked up while the process lives, since its name is needed after
            // the exit to see that it is gone.
            const std::string lock = lockFileOf(peer.path(), pid);
            ASSERT_NE(lock, "") << "no lock file of the port";
            // Three rows of the counter, within 10 s.
            for (int waited = 0; waited < 10'000 && testing_support::fileText("vornlink.out").size() < 180;
                 waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::kill(pid, signal);
            // The exit status comes first: once it is known the process has ended, and the capture
            // and the lock file are in their final state.
            EXPECT_EQ(exitStatusOf(pid), 0) << testing_support::fileText("vornlink.err");
            EXPECT_GE(std::filesystem::file_size("cap.bin"), 20u);
            EXPECT_FALSE(std::filesystem::exists(lock));
        }
        // A transfer stopped so sends the abort request, fails and leaves the port free.
        testing::SimProcess peer({"--pace"});
        const pid_t pid = startVornlink({"write", "large.frm", "--port", peer.path(), "--slot", "0"});
        ASSERT_GT(pid, 0);
        const std::string lock = lockFileOf(peer.path(), pid);
        ASSERT_NE(lock, "") << "no lock file of the port";
        // Waiting for five requests places the signal in the middle of the frame data, and it
        // takes them off the trace, so the search below starts with the sixth.
        EXPECT_EQ(peer.requests(5).size(), 5u);  // Connect, Stop, the basic parameters, two blocks
        ::kill(pid, signal);
        EXPECT_EQ(exitStatusOf(pid), 1);
        const std::string err = testing_support::fileText("vornlink.err");
        EXPECT_NE(err.find("vornlink: interrupted\n"), std::string::npos) << err;
        // The abort request of the frame data (sub-command '*') comes before Disconnect.
        bool aborted = false;
        // Blocks already under way may still arrive before the abort request, so up to ten more
        // requests are looked through. Byte 0 is STX and byte 2 the sub-command, hence the size
        // check before the index.
        for (int n = 0; n < 10 && !aborted; ++n) {
            const auto next = peer.requests(1);
            if (next.empty()) break;
            aborted = next[0].size() > 2 && next[0][2] == '*';
        }
        EXPECT_TRUE(aborted);
        EXPECT_FALSE(std::filesystem::exists(lock));
    }
}
#endif

TEST_F(VornlinkProcess, WriteOverAPseudoTerminalSendsTheEditorsRequests) {
    SKIP_WITHOUT_SERIAL_LINE();
    // The editor's Write of All to slot 1, in-process.
    testing::mapPorts({"sim"});
    testing::Owner owner;
    ASSERT_TRUE(connectCommand(owner.window));
    // The command line below names only the slot, so equal requests also show that vornlink picks
    // the same side by itself.
    const LinkTarget target{1, Side::rs422, 3};
    ASSERT_TRUE(stopChannel(owner.window, target, false));
    ASSERT_TRUE(transferBasicParams(owner.window, target));
    ASSERT_TRUE(transferFrameData(owner.window, target));
    ASSERT_TRUE(disconnectCommand(owner.window));
    // A copy, kept as the expected list for the separate process.
    const auto byEditor = comm::simRack().requests();

    testing::SimProcess peer({});
    const auto run = vornlinkProcess("write doc.frm --port " + peer.path() + " --slot 1");
    EXPECT_EQ(run.status, 0) << run.err;
    // The count taken from the editor's run tells how many requests to wait for; contents and
    // order must both match.
    EXPECT_EQ(peer.requests(byEditor.size()), byEditor);
    // The whole output is compared: Stop is sent too, but has no line of its own here.
    EXPECT_EQ(run.out,
              "Connect: Connection is completed.\nTransfer Basic Parameters: Completed.\n"
              "Transfer Frame Data: Completed.\nDisconnect: Disconnection is completed.\n");
}

TEST_F(VornlinkProcess, ExitStatuses) {
    SKIP_WITHOUT_SERIAL_LINE();
    // Slots 0 to 3 exist, so slot 1 in the table is answered and slot 5 draws the NAK.
    testing::SimProcess peer({"--slots", "0-3"});
    // arguments | status | standard error
    const struct {
        std::string arguments;
        int status;
        std::string err;
    } cases[] = {
        {"dump doc.frm", 0, ""},
        {"stop --port " + peer.path() + " --slot 1 --side rs232", 0, ""},
        {"stop --port " + peer.path() + " --slot 5 --side rs232", 1, "Response NAK: Invalid Slot Number!\n"},
        // The port named as it was given.
        {"run --port /nonexistent/vorn-tty --slot 0 --side rs232", 1,
         "Communication Error: Can't open port\nvornlink: Offline: /nonexistent/vorn-tty: No such file or "
         "directory\n"},
        {"run --port COM9 --slot 0 --side rs232", 1,
         "Communication Error: Can't open port\nvornlink: Offline: COM9: No such file or directory\n"},
        {"dump missing.frm", 1, "File Open Error: Can't open the frame file. (missing.frm)\n"},
        {"build doc.frm -o x.frm", 1, "vornlink: doc.frm is not JSON: "},
        {"run --port sim --slot 0", 2,
         "vornlink: --side is required\nusage: vornlink [--quiet] COMMAND ...\n"},
        {"frobnicate", 2, "vornlink: A subcommand is required\n"},
    };
    for (const auto& c : cases) {
        const auto run = vornlinkProcess(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // Only the beginning of standard error is compared, as long as the expected text. For
        // "doc.frm is not JSON: " the parser's own words after the colon stay free.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.arguments;
    }
}

TEST_F(VornlinkProcess, DumpAndBuildGiveTheSameFile) {
    auto run = vornlinkProcess("dump --json doc.frm");
    ASSERT_EQ(run.status, 0);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next run reads it.
    std::ofstream("doc.json") << run.out;
    run = vornlinkProcess("build doc.json -o again.frm");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing_support::fileText("again.frm"), testing_support::fileText("doc.frm"));
    std::ofstream("bad.json")
        << R"({"format":"vorn-frame-document","frames":[{"number":1,"name":"F","segments":[)"
           R"({"number":1,"kind":"const-hex","data":"0100"}]}]})";
    run = vornlinkProcess("build bad.json -o bad.frm");
    EXPECT_EQ(run.status, 1);
    // The path counts from zero and the message from one: segments[0] is the "1th Segment".
    EXPECT_EQ(run.err, "frames[0].segments[0].data: Invalid Constant. (Input Error:1th Segment)\n");
    // A refused document must leave no output file behind.
    EXPECT_FALSE(std::filesystem::exists("bad.frm"));
    // Numbers beyond a double and keys given twice end in a message, never in an abort.
    std::ofstream("big.json") << R"({"format":"vorn-frame-document","version":-1e400})";
    // The largest double is about 1.8e308, so -1e400 has no finite value.
    run = vornlinkProcess("build big.json -o big.frm");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "version: the number -1e400 is beyond what a double holds\n");
    // Both values are the same, yet the repeated key alone is refused.
    std::ofstream("twice.json") << R"({"format":"vorn-frame-document","format":"vorn-frame-document"})";
    run = vornlinkProcess("build twice.json -o twice.frm");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "format: the key is given twice\n");
    // Without --json the dump is text for reading; the search picks out the second frame, as the
    // others are printed too.
    run = vornlinkProcess("dump doc.frm");
    EXPECT_NE(
        run.out.find("Frame 2: POLL  Tx/Rx: Tx\n  Header: [STX]\n  SG1: const-ascii \"POLL\" (4 bytes)\n"),
        std::string::npos)
        << run.out;
}

}  // namespace
}  // namespace vorn
