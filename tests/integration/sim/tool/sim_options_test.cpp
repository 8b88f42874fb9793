// vorn-sim's options refused before it serves: a file longer than what it stands for (frame
// data, a channel's received bytes, the transmit line's file) or without end (/dev/zero), a
// folder, and values that no module has (mode switch 8, a one-digit NAK code, no slots); a
// refused value shown visibly on a terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/platform.h"
#include "support/pty_peer.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "support/vornlink_run.h"

namespace vorn {
namespace {

TEST(SimOptions, RefusedBeforeServing) {
    SKIP_ON_WINDOWS(testing::noVornSim);
    const testing_support::TempDir dir;
    const std::string sim = std::getenv("VORN_SIM_BIN");
    testing_support::writeBytes("frame.dwn", std::vector<std::uint8_t>(65'536, 0x55));
    // options | standard error (exit status 2 for each)
    const struct {
        std::string options;
        std::string err;
    } cases[] = {
        {"--rx-file 0:232:/dev/zero", "vorn-sim: /dev/zero: received bytes have at most 100,000,000 bytes\n"},
        {"--stream /dev/zero", "vorn-sim: /dev/zero: a stream file has at most 100,000,000 bytes\n"},
        {"--frame-data 0:232:/dev/zero", "vorn-sim: /dev/zero: frame data have at most 65,535 bytes\n"},
        {"--frame-data 0:422:frame.dwn", "vorn-sim: frame.dwn: frame data have at most 65,535 bytes\n"},
        {"--rx-file 0:232:.", "vorn-sim: --rx-file: .: cannot be read: Is a directory\n"},
        {"--mode-switch 8", "vorn-sim: --mode-switch: bad value '8'\n"},
        {"--nak 4", "vorn-sim: --nak: bad value '4'\n"},
        {"--slots ''", "vorn-sim: --slots: bad value ''\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testing_support::runCommand(sim + " " + c.options + " >sim.out 2>sim.err"), 2) << c.options;
        EXPECT_EQ(testing_support::fileText("sim.err"), c.err) << c.options;
    }
}

// A value given on the command line reaches a terminal with its control bytes shown visibly.
TEST(SimOptions, AValueIsShownVisiblyOnATerminal) {
    SKIP_ON_WINDOWS(testing::noVornSim);
    const testing_support::PtyPeer terminal;
    ASSERT_TRUE(terminal.ok());
    const std::string sim = std::getenv("VORN_SIM_BIN");
    EXPECT_EQ(testing_support::runCommand(sim + " --slots \"$(printf '\\033[2J')\" 2>" + terminal.path), 2);
    const std::string expected = "vorn-sim: --slots: bad value '\\x1B[2J'\n";
    const std::vector<std::uint8_t> got = terminal.read(expected.size() + 1);
    std::string text(got.begin(), got.end());
    std::erase(text, '\r');  // the terminal's line ends
    EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace vorn
