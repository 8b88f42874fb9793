// vorn-sim as a module whose slot 0 RS-232C channel has a line of its own (a pseudo-terminal at
// `channel`, SD1 = 01 02, paced), given the frame file doc.frm of the working folder by vornlink
// write and its channel run, as a commissioning engineer does it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/sim_process.h"
#include "support/vornlink_run.h"

namespace testing_support {

inline void startChannelModule(std::optional<vorn::testing::SimProcess>& sim, const std::string& channel,
                               std::vector<std::string> options = {}) {
    options.insert(options.begin(), {"--pace", "--channel", "0:232:" + channel, "--sd", "0:232:SD1=1,2"});
    sim.emplace(std::move(options));
    ASSERT_TRUE(sim->lineContaining(" 0:232 /dev/pts/"));
    for (const char* step : {"write doc.frm", "run --side rs232"}) {
        const VornlinkResult r =
            vornlinkProcess(std::string("-q ") + step + " --port " + sim->path() + " --slot 0");
        ASSERT_EQ(r.status, 0) << step << ": " << r.err;
    }
}

}  // namespace testing_support
