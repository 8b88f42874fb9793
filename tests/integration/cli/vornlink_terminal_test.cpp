// What vornlink prints from outside reaches a terminal with every byte outside 0x20..0x7E as
// \xNN: the module's own texts, file names in the messages, port names, the argument parser's
// messages for a bad value. A file or a pipe gets the bytes as they are. The progress line of a
// transfer ends at 100 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cli/vornlink.h"
#include "platform/comm/sim_rack.h"
#include "sim/sim.h"
#include "support/documents.h"
#include "support/files.h"
#include "support/link_support.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

// Clears the screen and retitles the window when a terminal gets it raw.
const std::string hostile = "\x1b]0;X\a\x1b[2J";
const std::string shown = "\\x1b]0;X\\x07\\x1b[2J";

class VornlinkTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        testing::mapPorts({"sim"});
        comm::simRack().reset();
    }
    void TearDown() override {
        ui::headless().reset();
        testing::restorePorts();
    }
    testing_support::TempDir dir;
};

// vornlink with standard output and standard error taken for terminals, or for files.
testing_support::VornlinkResult onTerminal(std::vector<std::string> args, bool terminal = true) {
    std::FILE* out = testing_support::scratchFile();
    std::FILE* err = testing_support::scratchFile();
    testing_support::VornlinkResult r;
    r.status = testing_support::vornlinkOn(std::move(args), cli::Streams{out, err, terminal, terminal});
    r.out = testing_support::contentsOf(out);
    r.err = testing_support::contentsOf(err);
    return r;
}

TEST_F(VornlinkTerminal, OutsideTextsAreShownVisibly) {
    comm::simRack().slot(0).osDescription = hostile;
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    // arguments | standard output | standard error
    std::vector<Case> cases{
        {{"-q", "info", "--port", "sim", "--slot", "0", "--os"}, "Description: " + shown + "\n", ""},
    };
#ifndef _WIN32
    // File and device names with control bytes: Windows makes none, so there they cannot come.
    std::filesystem::create_directory(hostile + ".json");
    cases.push_back({{"dump", hostile + ".frm"},
                     "",
                     "File Open Error: Can't open the frame file. (" + shown + ".frm)\n"});
    cases.push_back(
        {{"build", hostile + ".json", "-o", "x.frm"}, "", "vornlink: " + shown + ".json cannot be read\n"});
    cases.push_back({{"run", "--port", "/nonexistent/" + hostile, "--slot", "0", "--side", "rs232"},
                     "",
                     "Communication Error: Can't open port\nvornlink: Offline: /nonexistent/" + shown +
                         ": No such file or directory\n"});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const auto run = onTerminal(c.args);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
    // The argument parser's message names the bad value.
    const auto run = onTerminal({"run", "--port", "sim", "--slot", hostile, "--side", "rs232"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(shown), std::string::npos) << run.err;
    // A file gets the bytes the module sent.
    const auto file = onTerminal({"-q", "info", "--port", "sim", "--slot", "0", "--os"}, false);
    EXPECT_EQ(file.out, "Description: " + hostile + "\n");
}

// The progress line of a transfer whose answers bring more than they announce (the flash
// information, the frame data of a module that holds none) ends at 100 %, never beyond.
TEST_F(VornlinkTerminal, TheProgressLineStopsAtAHundred) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", "--port", "sim", "--slot", "0", "--os"},
          std::vector<std::string>{"read", "--port", "sim", "--slot", "0", "-o", "r.frm"}}) {
        SCOPED_TRACE(args[0]);
        const auto run = onTerminal(args);
        ASSERT_EQ(run.status, 0) << run.err;
        static const std::regex percent(R"( (\d+)%)");
        std::vector<int> shown;
        for (std::sregex_iterator m(run.err.begin(), run.err.end(), percent), end; m != end; ++m)
            shown.push_back(std::stoi((*m)[1]));
        ASSERT_FALSE(shown.empty()) << run.err;
        EXPECT_EQ(shown.back(), 100) << run.err;
        EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 100) << run.err;
    }
}

}  // namespace
}  // namespace vorn
