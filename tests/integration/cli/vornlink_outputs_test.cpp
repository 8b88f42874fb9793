// What vornlink is to write is checked before the first request: a frame file to read into, a
// capture into a folder that takes no file, are refused naming the file, and the module is
// asked nothing; a "frame.dwn" that is a folder or a FIFO is said as what it is, not as a full
// disk, and the module's channel is not touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/frame_file.h"
#include "platform/comm/sim_rack.h"
#include "sim/sim.h"
#include "support/documents.h"
#include "support/files.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

using testing_support::vornlinkInProcess;

class VornlinkOutputs : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        testing::mapPorts({"sim"});
        comm::simRack().reset();
        ASSERT_TRUE(allocateImages());
        applyNewDocument();
        testing_support::fillThreeFrames(*savedImage);
        testing_support::layOut(*savedImage);
        ASSERT_TRUE(saveFrameFile("doc.frm", *savedImage, 0));
        testing_support::writeBytes("file", {'x'});
    }
    void TearDown() override {
        ui::headless().reset();
        testing::restorePorts();
        freeImages();
    }
    testing_support::TempDir dir;
};

TEST_F(VornlinkOutputs, AnOutputThatCannotBeWrittenIsRefusedBeforeTheFirstRequest) {
    // arguments | standard error
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"read", "--port", "sim", "--slot", "0", "-o", "missing/read.frm"},
         "File Save Error: Can't save the frame file. (missing/read.frm)\n"},
        {{"read", "--port", "sim", "--slot", "0", "-o", "file/read.frm"},
         "File Save Error: Can't save the frame file. (file/read.frm)\n"},
        {{"read", "--port", "sim", "--slot", "0", "-o", "."},
         "File Save Error: Can't save the frame file. (.)\n"},
        {{"monitor", "--port", "sim", "--slot", "0", "--side", "rs232", "-o", "missing/cap.csv"},
         "File Save Error: Can't save the capture file. (missing/cap.csv)\n"},
        {{"listen", "--port", "sim", "-o", "."}, "File Save Error: Can't save the capture file. (.)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto run = vornlinkInProcess(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(comm::simRack().requests().empty());
    }
}

TEST_F(VornlinkOutputs, AFrameDwnThatIsNoFileIsSaidAsWhatItIs) {
    // what stands at frame.dwn (made by make) | the message
    const struct {
        bool (*make)();
        std::string err;
    } cases[] = {
        {[] { return std::filesystem::create_directory("frame.dwn"); },
         "System Error: Frame.dwn cannot be written: it is a folder.\n"},
#ifndef _WIN32
        {[] { return testing_support::makeFifo("frame.dwn"); },
         "System Error: Frame.dwn cannot be written: it is no regular file.\n"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        ASSERT_TRUE(c.make());
        const auto run = vornlinkInProcess({"write", "doc.frm", "--port", "sim", "--slot", "0"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        // Connect and Disconnect only (STX 'y'): the channel was neither stopped nor written.
        for (const auto& request : comm::simRack().requests())
            EXPECT_TRUE(request.size() > 1 && request[1] == 'y');
        std::filesystem::remove("frame.dwn");
    }
}

}  // namespace
}  // namespace vorn
