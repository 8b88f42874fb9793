// vornedit-scenario on what is no script to run: a folder, a device without end, a FIFO, a file
// larger than a script can be, a script of comments alone. Each is refused with status 2 and
// its reason, at once, without reading on or reporting "0 passed, 0 failed".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/files.h"
#include "support/platform.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

TEST(ScenarioMain, WhatIsNoScriptToRunIsRefused) {
    SKIP_ON_WINDOWS("its devices and FIFOs are the point; the scenarios run there all the same");
    const testing_support::TempDir dir;
    std::filesystem::create_directory("folder");
    ASSERT_TRUE(testing_support::makeFifo("fifo.scn"));
    std::ofstream("comments.scn") << "# only a comment\n\n";
    std::ofstream("large.scn") << "start\n";
    std::filesystem::resize_file("large.scn", 1024 * 1024 + 1);
    const std::string program = std::string(VORN_BINARY_DIR) + "/vornedit-scenario";
    // the script | standard error
    const struct {
        std::string script;
        std::string err;
    } cases[] = {
        {"folder", "folder: cannot read the script: it is a folder\n"},
        {"/dev/zero", "/dev/zero: cannot read the script: it is no regular file\n"},
        {"fifo.scn", "fifo.scn: cannot read the script: it is no regular file\n"},
        {"large.scn", "large.scn: cannot read the script: it is larger than 1 MiB\n"},
        {"comments.scn", "comments.scn: the script has nothing to run\n"},
        {"missing.scn", "missing.scn: cannot read the script\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testing_support::runCommand(program + " " + c.script + " >scenario.out 2>scenario.err"), 2)
            << c.script;
        EXPECT_EQ(testing_support::fileText("scenario.err"), c.err) << c.script;
        EXPECT_EQ(testing_support::fileText("scenario.out"), "") << c.script;
    }
}

}  // namespace
}  // namespace vorn
