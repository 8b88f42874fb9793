// The tests of the real window: the Qt backend on the X11 platform, against an X server of the
// binary's own, with input made in that server as a mouse and a keyboard make it. Where no X
// server can start, every test is skipped and says why.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/application.h"
#include "x11/x11_support.h"
#include "x11/x_server.h"

namespace vorn::testing {
std::string xDisplay;
std::string noXServer;
}  // namespace vorn::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vorn::testing::XServer server;
    // Listing the tests (the build does it to register them) needs no server.
    if (!GTEST_FLAG_GET(list_tests)) {
        vorn::testing::xDisplay = server.start();
        if (vorn::testing::xDisplay.empty())
            vorn::testing::noXServer = "no X server could start: " + server.why();
    }
    if (vorn::testing::xDisplay.empty()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else {
        setenv("DISPLAY", vorn::testing::xDisplay.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    return ui::runApplication(argc, argv, [] { return RUN_ALL_TESTS(); });
}
