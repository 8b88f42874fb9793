// vornlink's file commands in the test's process: dump and build end every input with a message
// or the file, a failed write of standard output says so with exit status 1, a frame file goes
// through dump and build byte for byte whatever it holds, a name that Windows keeps for a device
// is no frame file, and a terminal is never given the raw control bytes of a name. Not covered
// here: the JSON form's fields (tests/unit/cli), the link commands (vornlink_link_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cli/vornlink.h"
#include "document/frame_image.h"
#include "document/segment_kind.h"
#include "platform/comm/sim_rack.h"
#include "support/documents.h"
#include "support/files.h"
#include "support/frames.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

using testing_support::fileText;
using testing_support::VornlinkResult;

class VornlinkFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(allocateImages());
        applyNewDocument(*savedImage);
    }
    void TearDown() override { freeImages(); }
    void writeFile(const std::string& path, const FrameFileImage& image) {
        testing_support::writeBytes(path, testing_support::imageBytes(image));
    }
    testing_support::TempDir dir;
};

TEST_F(VornlinkFiles, AFailedWriteOfStandardOutputIsAFailure) {
    testing_support::fillLargestDocument(*savedImage);
    testing_support::layOut(*savedImage);
    writeFile("doc.frm", *savedImage);
    // More than a read's worth of bytes, so that decode stops before its end.
    std::ofstream("cap.bin", std::ios::binary) << std::string(200'000, 'x');
    for (const std::vector<std::string>& args : {std::vector<std::string>{"dump", "--json", "doc.frm"},
                                                 {"dump", "doc.frm"},
                                                 {"--help"},
                                                 {"decode", "cap.bin", "--frames", "doc.frm"}}) {
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        std::FILE* err = testing_support::scratchFile();
        VornlinkResult run;
        run.status = testing_support::vornlinkOn(args, cli::Streams{full, err});
        std::fclose(full);
        run.err = testing_support::contentsOf(err);
        EXPECT_EQ(run.status, 1) << args[0];
        // With the reason when the final flush found it (a write before it may have lost it).
        EXPECT_EQ(run.err.rfind("vornlink: standard output could not be written", 0), 0u) << run.err;
        EXPECT_EQ(run.err.back(), '\n');
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "said once: " << run.err;
    }
}

// A note that standard error cannot take turns a run that would succeed into a failure.
TEST_F(VornlinkFiles, AFailedWriteOfStandardErrorIsAFailure) {
    applyNewDocument(*savedImage);
    writeFile("empty.frm", *savedImage);
    std::ofstream("cap.bin", std::ios::binary) << "AB";
    const std::vector<std::string> args{"decode", "cap.bin", "--frames", "empty.frm"};
    std::FILE* out = testing_support::scratchFile();
    std::FILE* err = testing_support::scratchFile();
    ASSERT_EQ(testing_support::vornlinkOn(args, cli::Streams{out, err}), 0) << "a note, then the items";
    EXPECT_EQ(testing_support::contentsOf(err).rfind("vornlink: empty.frm defines no frames", 0), 0u);
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(testing_support::vornlinkOn(args, cli::Streams{testing_support::scratchFile(), full}), 1);
    std::fclose(full);
}

TEST_F(VornlinkFiles, AFileOutsideTheEditorsRulesIsDumpedSoThatBuildGivesItBack) {
    // What a Read from a module holding the designator D0100 makes, with an odd station.
    testing_support::fillDesignatorD0100(*savedImage);
    savedImage->basic.stationNo = 99;
    testing_support::layOut(*savedImage);
    writeFile("read.frm", *savedImage);
    const auto dump = testing_support::vornlinkInProcess({"dump", "--json", "read.frm"});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(
        dump.err,
        "vornlink: kept outside the editor's rules: basic.station: a number from 0 to 31 is expected\n"
        "vornlink: kept outside the editor's rules: frames[0].segments[0].designator: Invalid Array (Input "
        "Error:2th Segment)\n");
    std::ofstream("read.json") << dump.out;
    const auto build = testing_support::vornlinkInProcess({"build", "read.json", "-o", "again.frm"});
    EXPECT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(fileText("again.frm"), fileText("read.frm"));
}

TEST_F(VornlinkFiles, ANameThatWindowsKeepsForADeviceIsNoFrameFile) {
    writeFile("Com9.frm", *savedImage);  // where the system lets it be made
    writeFile("doc.frm", *savedImage);
    std::ofstream("doc.json") << testing_support::vornlinkInProcess({"dump", "--json", "doc.frm"}).out;
    comm::simRack().reset();
    // arguments | standard error
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"dump", "Com9.frm"}, "File Open Error: Can't open the frame file. (Com9.frm)\n"},
        {{"build", "doc.json", "-o", "aux.frm"}, "File Save Error: Can't save the frame file. (aux.frm)\n"},
        {{"read", "--port", "sim", "--slot", "0", "-o", "con.frm"},
         "File Save Error: Can't save the frame file. (con.frm)\n"},
    };
    for (const auto& c : cases) {
        const auto run = testing_support::vornlinkInProcess(c.args);
        EXPECT_EQ(run.status, 1) << c.args[0];
        EXPECT_EQ(run.err, c.err) << c.args[0];
    }
    EXPECT_TRUE(comm::simRack().requests().empty()) << "read asks the module nothing";
    EXPECT_FALSE(std::filesystem::is_regular_file("aux.frm"));
}

TEST_F(VornlinkFiles, ATerminalIsShownTheOutsideBytesOfANameVisibly) {
    FrameRecord& f = savedImage->frames[0];
    // A name that sets the terminal's window title, then a byte of 0xE9.
    setFieldText(f.frameName, "\x1b]0;X\x07\xe9");
    f.segments[0].segKind = KindConstAscii;
    setFieldText(f.segments[0].segData, "A");
    f.segments[0].segSize = 1;
    testing_support::layOut(*savedImage);
    writeFile("doc.frm", *savedImage);
    // arguments | output a terminal | what the output holds of the name
    const struct {
        std::vector<std::string> args;
        bool terminal;
        std::string name;
    } cases[] = {
        {{"dump", "doc.frm"}, true, "Frame 0: \\x1b]0;X\\x07\\xe9  Tx/Rx"},
        {{"dump", "doc.frm"}, false, "Frame 0: \x1b]0;X\x07\xc3\xa9  Tx/Rx"},
        {{"dump", "--json", "doc.frm"}, true, R"("name": "\u001b]0;X\u0007\u00e9")"},
        {{"dump", "--json", "doc.frm"}, false, "\"name\": \"\\u001b]0;X\\u0007\xc3\xa9\""},
    };
    for (const auto& c : cases) {
        const auto run = testing_support::vornlinkInProcess(c.args, c.terminal);
        const std::string& text = run.out;
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(text.find(c.name), std::string::npos) << text;
        if (c.terminal) {
            EXPECT_EQ(text.find('\x1b'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace vorn
