// The vornlink executable: over a pseudo-terminal against vorn-sim it sends what the editor sends
// in-process for the same Write; its exit statuses for success, a failure of the module or the
// link, a refused document and a usage error, with their texts on standard error.
#include <gtest/gtest.h>

#include <memory>

#include "document/frame_file.h"
#include "link/read_write.h"
#include "link/run_stop.h"
#include "support/documents.h"
#include "support/link_support.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

using testing_support::vornlinkProcess;

class VornlinkProcess : public ::testing::Test {
protected:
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
    testing_support::TempDir dir;
};

TEST_F(VornlinkProcess, WriteOverAPseudoTerminalSendsTheEditorsRequests) {
    // The editor's Write of All to slot 1, in-process.
    testing::mapPorts({"sim"});
    testing::Owner owner;
    ASSERT_TRUE(connectCommand(owner.window));
    const LinkTarget target{1, Side::rs422, 3};
    ASSERT_TRUE(stopChannel(owner.window, target, false));
    ASSERT_TRUE(transferBasicParams(owner.window, target));
    ASSERT_TRUE(transferFrameData(owner.window, target));
    ASSERT_TRUE(disconnectCommand(owner.window));
    const auto byEditor = comm::simRack().requests();

    testing::SimProcess peer({});
    const auto run = vornlinkProcess("write doc.frm --port " + peer.path() + " --slot 1");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(peer.requests(byEditor.size()), byEditor);
    EXPECT_EQ(run.out,
              "Connect: Connection is completed.\nTransfer Basic Parameters: Completed.\n"
              "Transfer Frame Data: Completed.\nDisconnect: Disconnection is completed.\n");
}

TEST_F(VornlinkProcess, ExitStatuses) {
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
        {"run --port /nonexistent/vorn-tty --slot 0 --side rs232", 1,
         "Communication Error: Can't open port\nvornlink: Offline: COM1 (/nonexistent/vorn-tty): "},
        {"dump missing.frm", 1, "File Open Error: Can't open the frame file. (missing.frm)\n"},
        {"build doc.frm -o x.frm", 1, "vornlink: doc.frm is not JSON: "},
        {"run --port sim --slot 0", 2,
         "vornlink: --side is required\nusage: vornlink [--quiet] COMMAND ...\n"},
        {"frobnicate", 2, "vornlink: A subcommand is required\n"},
    };
    for (const auto& c : cases) {
        const auto run = vornlinkProcess(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.arguments;
    }
}

TEST_F(VornlinkProcess, DumpAndBuildGiveTheSameFile) {
    auto run = vornlinkProcess("dump --json doc.frm");
    ASSERT_EQ(run.status, 0);
    std::ofstream("doc.json") << run.out;
    run = vornlinkProcess("build doc.json -o again.frm");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing_support::fileText("again.frm"), testing_support::fileText("doc.frm"));
    std::ofstream("bad.json")
        << R"({"format":"vorn-frame-document","frames":[{"number":1,"name":"F","segments":[)"
           R"({"number":1,"kind":"const-hex","data":"0100"}]}]})";
    run = vornlinkProcess("build bad.json -o bad.frm");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "frames[0].segments[0].data: Invalid Constant. (Input Error:1th Segment)\n");
    EXPECT_FALSE(std::filesystem::exists("bad.frm"));
    run = vornlinkProcess("dump doc.frm");
    EXPECT_NE(
        run.out.find("Frame 3: POLL  Tx/Rx: Tx\n  Header: [STX]\n  SG1: const-ascii \"POLL\" (4 bytes)\n"),
        std::string::npos)
        << run.out;
}

}  // namespace
}  // namespace vorn
