// One reset for the whole program: every layer's state record back to what a new process starts
// with, whatever a session left in it (a restart of the scenario runner, a second session).
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_state.h"
#include "document/frame_image.h"
#include "editor/editor_state.h"
#include "flash/flash_state.h"
#include "link/link_state.h"
#include "monitor/live_frames.h"
#include "monitor/monitor_state.h"
#include "platform/comm/comm_state.h"
#include "platform/ui/ui_state.h"
#include "settings/settings_state.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

TEST(ProgramState, OneResetBringsEveryLayerBackToTheStart) {
    testing_support::TempDir dir;
    ASSERT_TRUE(allocateImages());
    ASSERT_TRUE(setDocumentPath((dir.path() / "doc.frm").string()));
    comPortIndex = 2;
    readTarget = LinkTarget{5, Side::rs422, 3};
    runStopTarget.slot = 4;
    linkState.openProblem = "COM3 (/dev/ttyS2): Permission denied";
    editedFrame = 7;
    pendingBcc.rule = 3;
    lastRuleButton = 4;
    loadedLibrary.loaded = true;
    flashState.lastDescription = "Demo library";
    appState.foreignFile = true;
    appState.startDocument = "doc.frm";
    monitorGateParams = MonitorGateParams{9, Side::rs422};
    monitorState.asciiDisplay = false;
    monitorState.framesDirection = frames::Direction::send;
    monitorState.framesWindow.rows = std::make_unique<FrameRows>(*workImage, frames::Direction::send);
    const frames::FrameSet noFrames;
    startLiveFrames(noFrames, [](const frames::Item&) {});
    linkState.portChoices[0] = {"", "sim"};
    linkState.portFixed[2] = true;
    comm::setPortDevice(1, "sim");
    comm::requestStop();
    ui::setClock([] { return 5u; });
    ui::setWallClock([] { return std::int64_t{7}; });
    settingsState.problem = "the port settings cannot be read: it is a folder";
    ui::uiState.busyDepth = 2;  // what a session killed in a wait leaves

    resetProgramState();

    EXPECT_EQ(workImage, nullptr);
    EXPECT_EQ(savedImage, nullptr);
    EXPECT_TRUE(isUntitled());
    EXPECT_EQ(commId, -1);
    EXPECT_EQ(comPortIndex, 0);
    EXPECT_EQ(readTarget.slot, 0);
    EXPECT_EQ(readTarget.option, 1);
    EXPECT_EQ(runStopTarget.slot, 0);
    EXPECT_EQ(linkState.openProblem, "");
    EXPECT_EQ(editedFrame, 0);
    EXPECT_EQ(pendingBcc.rule, 0);
    EXPECT_EQ(lastRuleButton, 0);
    EXPECT_FALSE(loadedLibrary.loaded);
    EXPECT_EQ(flashState.lastDescription, "");
    EXPECT_FALSE(appState.foreignFile);
    EXPECT_EQ(appState.startDocument, "");
    EXPECT_EQ(monitorGateParams.slot, 0);
    EXPECT_TRUE(monitorState.asciiDisplay);
    EXPECT_EQ(monitorState.framesDirection, frames::Direction::receive);
    EXPECT_EQ(monitorState.framesWindow.rows, nullptr);
    EXPECT_FALSE(monitorState.live);
    EXPECT_TRUE(linkState.portChoices[0].empty());
    EXPECT_FALSE(linkState.portFixed[2]);
    EXPECT_FALSE(comm::stopRequested());
    EXPECT_EQ(settingsState.problem, "");
    EXPECT_EQ(ui::uiState.busyDepth, 0);
    // What the run set (a scenario's, as its environment) stays for the program's next start.
    EXPECT_EQ(comm::portDevice(1), "sim");
    EXPECT_EQ(ui::currentTimeMs(), 5u);
    EXPECT_EQ(ui::currentUnixMs(), 7);
    comm::setPortDevice(1, "");
    ui::setClock({});
    ui::setWallClock({});
}

}  // namespace
}  // namespace vorn
