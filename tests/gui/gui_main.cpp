// The GUI tests run the Qt backend on the offscreen platform, one QApplication for all tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return ui::runApplication(argc, argv, [] { return RUN_ALL_TESTS(); });
}
