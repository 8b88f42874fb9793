// The Frames window of the monitors on the headless backend: its rows, count line and the
// segments of the selected row, the keyboard (the list has the focus, arrows move, Escape
// closes), another direction, Save as .csv and a save that fails; and the monitor's Frames
// button, enabled where Save is when the document defines frames of the monitor's direction.
#include "monitor/frames_window.h"

#include <gtest/gtest.h>

#include "monitor/capture.h"
#include "monitor/monitor_params.h"
#include "monitor/send_monitor.h"
#include "resources/frames_window_ids.h"
#include "resources/monitor_dialog_ids.h"
#include "support/files.h"
#include "support/frame_defs.h"
#include "support/frames.h"
#include "support/link_support.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using namespace frameswindow;
using namespace testing_support;

constexpr std::uint8_t STX = 0x02, ETX = 0x03;

std::vector<std::string> itemsOf(const ui::Window& d, int id) {
    std::vector<std::string> out;
    for (int k = 0; k < ui::itemCount(d, id); ++k) out.push_back(ui::itemText(d, id, k));
    return out;
}

class FramesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        ASSERT_TRUE(allocateImages());
        applyNewDocument();
        copySavedToWork();
        // Frame 3 is a receive frame with a check, frame 5 a send frame.
        workImage->frames[3] = scaleRxFrame();
        workImage->frames[5] = frameRecord("ACK_TX", 1, {0x06}, {}, {});
        monitorState.reset();
        ASSERT_TRUE(allocateCaptureBuffer());
    }
    void TearDown() override {
        ui::headless().reset();
        monitorState.reset();
        testing::restorePorts();
        freeImages();
    }
    // A capture begun at 1000 ms: each chunk stored at its time.
    void capture(std::initializer_list<std::pair<Bytes, std::uint32_t>> chunks) {
        clearCapture(1000);
        for (const auto& [bytes, ms] : chunks) storeCaptured(bytes.data(), bytes.size(), 1000 + ms);
    }

    TempDir dir;
    testing::Owner owner;
};

// Frame 3 (its check 24), two stray bytes, frame 3 with a wrong check, frame 3 cut off.
const Bytes rxGood{STX, 'W', '1', '2', '3', '4', ETX, '2', '4'};
const Bytes rxBad{STX, 'W', '0', '0', '0', '1', ETX, '0', '0'};

TEST_F(FramesWindow, RowsCountsAndTheSelectedRowByKeyboard) {
    capture({{rxGood, 12345}, {Bytes{'x', 'y'} + rxBad, 12400}, {Bytes{STX, 'W'}, 12500}});
    ui::headless().onDialog("FRAMES", [](ui::Window& d) {
        EXPECT_EQ(ui::caption(d), "Frames");
        EXPECT_EQ(itemsOf(d, directionList),
                  (std::vector<std::string>{"Receive frames", "Send frames", "Both directions"}));
        EXPECT_EQ(ui::selection(d, directionList), 0);
        EXPECT_EQ(itemsOf(d, itemList), (std::vector<std::string>{
                                            "12345 ms  #3 SCALE_RX  02 57 31 32 33 34 03 32 34  BCC ok",
                                            "12400 ms  unknown  78 79",
                                            "12400 ms  #3 SCALE_RX  02 57 30 30 30 31 03 30 30  BCC bad",
                                            "12500 ms  #3 SCALE_RX  02 57  incomplete",
                                        }));
        EXPECT_EQ(ui::getText(d, countsText), "Frames 2 (#3: 2)  Bad BCC 1  Incomplete 1  Unknown bytes 2");
        EXPECT_EQ(ui::focusId(d), itemList);
        EXPECT_EQ(ui::selection(d, itemList), 0);
        EXPECT_EQ(
            itemsOf(d, segmentList),
            (std::vector<std::string>{
                "SG1 const-ascii \"W\"", "SG2 array-convert RD1: 18 52",
                "BCC ok: found 24, expected 24 (SUM 1: 8-bit sum of H[1]~T[0] (frame bytes 1..6) = 24)"}));
        // row | what the segments list shows
        const std::vector<std::string> rows[] = {
            {"2 bytes that no frame starts with, from offset 9"},
            {"SG1 const-ascii \"W\"", "SG2 array-convert RD1: 0 1",
             "BCC bad: found 00, expected 1B (SUM 1: 8-bit sum of H[1]~T[0] (frame bytes 1..6) = 1B)"},
            {"2 bytes of #3 SCALE_RX, cut off by the end of the capture", "SG1 const-ascii \"W\""},
        };
        for (const auto& shown : rows) {
            EXPECT_TRUE(ui::user::key(d, ui::Key::Down));
            EXPECT_EQ(itemsOf(d, segmentList), shown);
        }
        EXPECT_TRUE(ui::user::key(d, ui::Key::Up));
        EXPECT_EQ(ui::selection(d, itemList), 2);
        EXPECT_TRUE(ui::user::key(d, ui::Key::Escape));
    });
    EXPECT_EQ(ui::runModal(&owner.window, "FRAMES", FRAMESPROC,
                           static_cast<std::intptr_t>(frames::Direction::receive)),
              0);
    EXPECT_TRUE(ui::headless().messages.empty());
}

TEST_F(FramesWindow, AnotherDirectionAndSaveAsCsv) {
    capture({{rxGood, 10}, {Bytes{0x06}, 20}});
    ui::headless().onDialog("FRAMES", [](ui::Window& d) {
        EXPECT_EQ(ui::selection(d, directionList), 1);
        EXPECT_EQ(
            itemsOf(d, itemList),
            (std::vector<std::string>{"10 ms  unknown  02 57 31 32 33 34 03 32 34", "20 ms  #5 ACK_TX  06"}));
        ui::user::select(d, directionList, 2);
        EXPECT_EQ(itemsOf(d, itemList),
                  (std::vector<std::string>{"10 ms  #3 SCALE_RX  02 57 31 32 33 34 03 32 34  BCC ok",
                                            "20 ms  #5 ACK_TX  06"}));
        EXPECT_EQ(ui::getText(d, countsText),
                  "Frames 2 (#3: 1, #5: 1)  Bad BCC 0  Incomplete 0  Unknown bytes 0");
        ui::headless().chooseFile("frames");
        EXPECT_TRUE(ui::user::click(d, saveButton));
        ui::headless().chooseFile("no-such-folder/frames.csv");
        EXPECT_TRUE(ui::user::click(d, saveButton));
        EXPECT_TRUE(ui::user::click(d, closeButton));
    });
    ui::runModal(&owner.window, "FRAMES", FRAMESPROC, static_cast<std::intptr_t>(frames::Direction::send));
    ASSERT_EQ(ui::headless().fileDialogs.size(), 2u);
    const ui::FileDialogRequest& r = ui::headless().fileDialogs[0].request;
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.title, "Save Frames");
    EXPECT_TRUE(r.askOverwrite);
    EXPECT_EQ(fileText("frames.csv"),
              "ms_first,ms_last,offset,length,frame,name,check,hex\n"
              "10,10,0,9,3,SCALE_RX,ok,025731323334033234\n"
              "20,20,9,1,5,ACK_TX,none,06\n");
    ASSERT_EQ(testing::shownMessages().size(), 1u);
    EXPECT_EQ(testing::shownMessages()[0],
              (std::pair<std::string, std::string>{"Can't save the frames file.", "File Save Error"}));
}

TEST_F(FramesWindow, TheMonitorsFramesButton) {
    // The send monitor on the in-process module, reading its transmit line: the button is there
    // when the monitor is idle with a capture and the document defines send frames.
    testing::mapPorts({"sim"});
    MonitorLineParams line{2, 0, 0, 1};
    // Frames is enabled after the capture when the document defines send frames.
    for (const bool enabled : {true, false}) {
        if (!enabled) workImage->frames[5].txRx = 2;
        bool opened = false;
        ui::headless().onDialog("MONITOR2", [&](ui::Window& d) {
            EXPECT_FALSE(ui::isEnabled(d, monitor2::framesButton));
            ui::headless().onPump(1, [] { comm::simRack().transmitOnLine(Bytes{0x06, 0x06}); });
            ui::headless().onPump(4, [&d] {
                EXPECT_FALSE(ui::isEnabled(d, monitor2::framesButton));
                ui::user::click(d, monitor2::stopButton);
            });
            ui::user::click(d, monitor2::startButton);
            EXPECT_EQ(ui::isEnabled(d, monitor2::framesButton), enabled);
            EXPECT_TRUE(ui::isEnabled(d, monitor2::saveButton));
            if (enabled) {
                ui::headless().onDialog("FRAMES", [&](ui::Window& f) {
                    opened = true;
                    EXPECT_EQ(ui::selection(f, directionList), 1);
                    EXPECT_EQ(itemsOf(f, itemList).size(), 2u);
                    ui::user::key(f, ui::Key::Escape);
                });
                EXPECT_TRUE(ui::user::click(d, monitor2::framesButton));
            }
            ui::user::click(d, monitor2::cancelButton);
        });
        ui::runModal(&owner.window, "MONITOR2", MONITORPROC2, ui::pointerParam(&line));
        EXPECT_EQ(opened, enabled);
    }
}

}  // namespace
}  // namespace vorn
