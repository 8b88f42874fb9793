// The Frames window of the monitors on the headless backend: its rows, count line and the
// segments of the selected row, the keyboard (the table has the focus, arrows move, Escape
// closes), another direction, Save as .csv and a save that fails; the window live beside a
// send monitor's capture (rows as the loop stores chunks, the selection kept or following the
// end, a new Start, Stop, the window closing with its monitor); and the monitor's Frames
// button, enabled once the capture holds a byte when the document defines frames of the
// monitor's direction.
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
#include "support/time_zone.h"

namespace vorn {
namespace {

using namespace frameswindow;
using namespace testing_support;

constexpr std::uint8_t STX = 0x02, ETX = 0x03;

// A table row's cells: ms, frame, check, bytes (its clock time is clocksOf's).
using Row = std::vector<std::string>;

std::vector<std::string> itemsOf(const ui::Window& d, int id) {
    std::vector<std::string> out;
    for (int k = 0; k < ui::itemCount(d, id); ++k) out.push_back(ui::itemText(d, id, k));
    return out;
}

std::vector<Row> rowsOf(const ui::Window& d) {
    std::vector<Row> out;
    for (int r = 0; r < ui::rowCount(d, itemTable); ++r) {
        Row row;
        for (int c = msColumn; c <= bytesColumn; ++c) row.push_back(ui::cellText(d, itemTable, r, c));
        out.push_back(row);
    }
    return out;
}

std::vector<std::string> clocksOf(const ui::Window& d) {
    std::vector<std::string> out;
    for (int r = 0; r < ui::rowCount(d, itemTable); ++r)
        out.push_back(ui::cellText(d, itemTable, r, timeColumn));
    return out;
}

ui::Window* framesWindow() {
    ui::Window* w = monitorState.framesWindow.window;
    return ui::isWindowAlive(w) ? w : nullptr;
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
    ui::Window& open(frames::Direction direction) {
        openFramesWindow(owner.window, direction);
        ui::Window* w = framesWindow();
        if (!w) throw std::runtime_error("the Frames window did not open");
        return *w;
    }

    TempDir dir;
    testing::Owner owner;
};

// Frame 3 (its check 24), two stray bytes, frame 3 with a wrong check, frame 3 cut off.
const Bytes rxGood{STX, 'W', '1', '2', '3', '4', ETX, '2', '4'};
const Bytes rxBad{STX, 'W', '0', '0', '0', '1', ETX, '0', '0'};

const Row goodRow{"12345", "#3 SCALE_RX", "BCC ok", "02 57 31 32 33 34 03 32 34"};
const Row strayRow{"12400", "unknown", "unknown", "78 79"};
const Row badRow{"12400", "#3 SCALE_RX", "BCC bad", "02 57 30 30 30 31 03 30 30"};
const Row cutRow{"12500", "#3 SCALE_RX", "incomplete", "02 57"};

TEST_F(FramesWindow, RowsCountsAndTheSelectedRowByKeyboard) {
    capture({{rxGood, 12345}, {Bytes{'x', 'y'} + rxBad, 12400}, {Bytes{STX, 'W'}, 12500}});
    ui::Window& d = open(frames::Direction::receive);
    EXPECT_EQ(d.kind, ui::WindowKind::modeless);
    EXPECT_EQ(d.owner, &owner.window);
    EXPECT_EQ(ui::caption(d), "Frames");
    EXPECT_EQ(itemsOf(d, directionList),
              (std::vector<std::string>{"Receive frames", "Send frames", "Both directions"}));
    EXPECT_EQ(ui::selection(d, directionList), 0);
    EXPECT_EQ(rowsOf(d), (std::vector<Row>{goodRow, strayRow, badRow, cutRow}));
    // A capture that no Start began has no clock.
    EXPECT_EQ(clocksOf(d), std::vector<std::string>(4, ""));
    // row | its tone
    const ui::RowTone tones[] = {ui::RowTone::Normal, ui::RowTone::Warn, ui::RowTone::Bad, ui::RowTone::Warn};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(ui::rowTone(d, itemTable, r), tones[r]) << r;
    EXPECT_EQ(ui::getText(d, countsText), "Frames 2 (#3: 2)  Bad BCC 1  Incomplete 1  Unknown bytes 2");
    EXPECT_EQ(ui::focusId(d), itemTable);
    EXPECT_EQ(ui::selection(d, itemTable), 0);
    EXPECT_EQ(itemsOf(d, segmentList),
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
    EXPECT_EQ(ui::selection(d, itemTable), 2);
    // Frames again brings the open window forward instead of opening a second one.
    openFramesWindow(owner.window, frames::Direction::send);
    EXPECT_EQ(framesWindow(), &d);
    EXPECT_EQ(ui::selection(d, directionList), 0);
    EXPECT_TRUE(ui::user::key(d, ui::Key::Escape));
    EXPECT_EQ(framesWindow(), nullptr);
    EXPECT_EQ(monitorState.framesWindow.rows, nullptr);
    EXPECT_TRUE(ui::headless().messages.empty());
}

TEST_F(FramesWindow, AnotherDirectionKeepsTheSelectedByteAndSaveAsCsv) {
    capture({{rxGood, 10}, {Bytes{0x06}, 20}});
    ui::Window& d = open(frames::Direction::send);
    EXPECT_EQ(ui::selection(d, directionList), 1);
    EXPECT_EQ(rowsOf(d), (std::vector<Row>{{"10", "unknown", "unknown", "02 57 31 32 33 34 03 32 34"},
                                           {"20", "#5 ACK_TX", "", "06"}}));
    EXPECT_TRUE(ui::user::select(d, itemTable, 1));
    ui::user::select(d, directionList, 2);
    EXPECT_EQ(rowsOf(d), (std::vector<Row>{{"10", "#3 SCALE_RX", "BCC ok", "02 57 31 32 33 34 03 32 34"},
                                           {"20", "#5 ACK_TX", "", "06"}}));
    EXPECT_EQ(ui::selection(d, itemTable), 1);
    EXPECT_EQ(ui::getText(d, countsText),
              "Frames 2 (#3: 1, #5: 1)  Bad BCC 0  Incomplete 0  Unknown bytes 0");
    ui::headless().chooseFile("frames");
    EXPECT_TRUE(ui::user::click(d, saveButton));
    ui::headless().chooseFile("no-such-folder/frames.csv");
    EXPECT_TRUE(ui::user::click(d, saveButton));
    EXPECT_TRUE(ui::user::click(d, closeButton));
    EXPECT_EQ(framesWindow(), nullptr);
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

// Both directions: frame 3 (good, then bad, then cut off), stray bytes, frame 5.
class FindFramesWindow : public FramesWindow {
protected:
    void SetUp() override {
        FramesWindow::SetUp();
        capture({{rxGood, 12345},
                 {Bytes{'x', 'y'} + rxBad, 12400},
                 {Bytes{0x06}, 12450},
                 {Bytes{STX, 'W'}, 12500}});
    }
    // The ms and frame of each row shown.
    static std::vector<std::string> shown(const ui::Window& d) {
        std::vector<std::string> out;
        for (const Row& r : rowsOf(d)) out.push_back(r[0] + " " + r[1] + " " + r[2]);
        return out;
    }
    static std::string selected(const ui::Window& d) {
        const int k = ui::selection(d, itemTable);
        return k < 0 ? "none" : shown(d).at(static_cast<std::size_t>(k));
    }
};

const std::string good = "12345 #3 SCALE_RX BCC ok", stray = "12400 unknown unknown",
                  bad = "12400 #3 SCALE_RX BCC bad", ack = "12450 #5 ACK_TX ",
                  cut = "12500 #3 SCALE_RX incomplete";

TEST_F(FindFramesWindow, TheFilterShowsItsRowsAndKeepsTheSelectedOne) {
    ui::Window& d = open(frames::Direction::both);
    EXPECT_EQ(itemsOf(d, filterList),
              (std::vector<std::string>{"All rows", "Frames", "Bad checks", "Unknown and incomplete",
                                        "Frame #3 SCALE_RX", "Frame #5 ACK_TX"}));
    EXPECT_EQ(ui::selection(d, filterList), 0);
    EXPECT_EQ(shown(d), (std::vector<std::string>{good, stray, bad, ack, cut}));
    EXPECT_TRUE(ui::user::select(d, itemTable, 2));
    // filter | the rows shown | the row selected then
    const struct {
        int filter;
        std::vector<std::string> rows;
        std::string selected;
    } cases[] = {
        {1, {good, bad, ack}, bad}, {2, {bad}, bad},
        {3, {stray, cut}, cut},     {5, {ack}, ack},
        {4, {good, bad, cut}, cut}, {0, {good, stray, bad, ack, cut}, cut},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ui::user::select(d, filterList, c.filter));
        EXPECT_EQ(shown(d), c.rows) << c.filter;
        EXPECT_EQ(selected(d), c.selected) << c.filter;
        // The count line counts every row.
        EXPECT_EQ(ui::getText(d, countsText),
                  "Frames 3 (#3: 2, #5: 1)  Bad BCC 1  Incomplete 1  Unknown bytes 2")
            << c.filter;
    }
    // Another direction keeps a filter of a frame it reads, and shows every row for another.
    EXPECT_TRUE(ui::user::select(d, filterList, 4));
    EXPECT_TRUE(ui::user::select(d, directionList, 0));
    EXPECT_EQ(itemsOf(d, filterList),
              (std::vector<std::string>{"All rows", "Frames", "Bad checks", "Unknown and incomplete",
                                        "Frame #3 SCALE_RX"}));
    EXPECT_EQ(ui::selection(d, filterList), 4);
    EXPECT_EQ(shown(d), (std::vector<std::string>{good, bad, cut}));
    EXPECT_TRUE(ui::user::select(d, directionList, 1));
    EXPECT_EQ(ui::selection(d, filterList), 0);
    EXPECT_EQ(shown(d), (std::vector<std::string>{"12345 unknown unknown", "12450 #5 ACK_TX ",
                                                  "12500 unknown unknown"}));
}

TEST_F(FindFramesWindow, F3AndShiftF3GoToTheNextAndThePreviousBadRow) {
    ui::Window& d = open(frames::Direction::both);
    // key or button | the row selected then | what the window says
    const struct {
        ui::Key key;
        int button;
        std::string selected;
        std::string said;
    } steps[] = {
        {ui::Key::F3, 0, stray, ""},
        {ui::Key::F3, 0, bad, ""},
        {ui::Key::Tab, nextBadButton, cut, ""},
        {ui::Key::F3, 0, cut, "No bad row after the selected one."},
        {ui::Key::ShiftF3, 0, bad, ""},
        {ui::Key::Tab, previousBadButton, stray, ""},
        {ui::Key::ShiftF3, 0, stray, "No bad row before the selected one."},
    };
    int beeps = 0;
    for (const auto& s : steps) {
        if (s.button)
            EXPECT_TRUE(ui::user::click(d, s.button));
        else
            EXPECT_TRUE(ui::user::key(d, s.key));
        EXPECT_EQ(selected(d), s.selected);
        EXPECT_EQ(ui::getText(d, findText), s.said);
        if (!s.said.empty()) ++beeps;
        EXPECT_EQ(ui::headless().beeps, beeps);
    }
    // From the time field too, and within the rows the filter shows.
    EXPECT_TRUE(ui::user::select(d, filterList, 4));
    EXPECT_TRUE(ui::user::select(d, itemTable, 0));
    EXPECT_TRUE(ui::user::focus(d, timeEdit));
    EXPECT_TRUE(ui::user::key(d, ui::Key::F3));
    EXPECT_EQ(selected(d), bad);
    EXPECT_TRUE(ui::headless().messages.empty());
}

TEST_F(FindFramesWindow, EnterInTheTimeOrGoSelectsTheFirstRowAtOrAfterIt) {
    ui::Window& d = open(frames::Direction::both);
    // typed | Enter (else Go) | the row selected then | what the window says
    const struct {
        std::string typed;
        bool enter;
        std::string selected;
        std::string said;
    } steps[] = {
        {"12400", true, stray, ""},
        {"12401", false, ack, ""},
        {"0", true, good, ""},
        {"12501", true, good, "No row at or after 12501 ms."},
        {"12x", false, good, "\"12x\" is no time: type the ms since Start, 0 to 4294967295."},
        {"4294967296", true, good, "\"4294967296\" is no time: type the ms since Start, 0 to 4294967295."},
        {"", true, good, "\"\" is no time: type the ms since Start, 0 to 4294967295."},
        {"12500", false, cut, ""},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(ui::user::setText(d, timeEdit, s.typed) || s.typed.empty());
        EXPECT_TRUE(ui::user::focus(d, timeEdit));
        if (s.enter)
            EXPECT_TRUE(ui::user::key(d, ui::Key::Enter));
        else
            EXPECT_TRUE(ui::user::click(d, goButton));
        EXPECT_EQ(selected(d), s.selected) << s.typed;
        EXPECT_EQ(ui::getText(d, findText), s.said) << s.typed;
        // A row found has the focus go to the table.
        EXPECT_EQ(ui::focusId(d), s.said.empty() ? itemTable : s.enter ? timeEdit : goButton) << s.typed;
    }
    // At most ten digits can be typed.
    EXPECT_EQ(ui::textLimit(d, timeEdit), 10);
}

TEST_F(FindFramesWindow, CtrlCCopiesTheSelectedRowsAsVornlinkDecodePrintsThem) {
    ui::Window& d = open(frames::Direction::both);
    EXPECT_TRUE(ui::user::selectRows(d, itemTable, {{0, 0}, {2, 3}}, 3));
    EXPECT_TRUE(ui::user::key(d, ui::Key::CtrlC));
    EXPECT_EQ(ui::headless().clipboard,
              "12345 ms  #3 SCALE_RX  02 57 31 32 33 34 03 32 34  BCC ok\n"
              "12400 ms  #3 SCALE_RX  02 57 30 30 30 31 03 30 30  BCC bad\n"
              "12450 ms  #5 ACK_TX  06\n");
    // The rows a filter shows, by the Copy button.
    EXPECT_TRUE(ui::user::select(d, filterList, 3));
    EXPECT_TRUE(ui::user::selectRows(d, itemTable, {{0, 1}}, 0));
    EXPECT_TRUE(ui::user::click(d, copyButton));
    EXPECT_EQ(ui::headless().clipboard,
              "12400 ms  unknown  78 79\n12500 ms  #3 SCALE_RX  02 57  incomplete\n");
    EXPECT_EQ(ui::getText(d, findText), "");
    // Nothing selected: nothing to copy, the clipboard left as it was.
    EXPECT_TRUE(ui::user::select(d, filterList, 2));
    ui::setSelection(d, itemTable, -1);
    EXPECT_TRUE(ui::user::key(d, ui::Key::CtrlC));
    EXPECT_EQ(ui::getText(d, findText), "No row selected to copy.");
    EXPECT_EQ(ui::headless().clipboard,
              "12400 ms  unknown  78 79\n12500 ms  #3 SCALE_RX  02 57  incomplete\n");
}

TEST_F(FindFramesWindow, TabReachesEveryControlFromTheTable) {
    ui::Window& d = open(frames::Direction::both);
    EXPECT_EQ(ui::focusId(d), itemTable);
    std::vector<int> walked;
    for (int k = 0; k < 11; ++k) {
        EXPECT_TRUE(ui::user::key(d, ui::Key::Tab));
        walked.push_back(ui::focusId(d));
    }
    EXPECT_EQ(walked,
              (std::vector<int>{segmentList, timeEdit, goButton, previousBadButton, nextBadButton, copyButton,
                                saveButton, closeButton, directionList, filterList, itemTable}));
}

// The send monitor on the in-process module, reading its transmit line; the clock stands where
// the test puts it. The loop reads the line once it has typed what it read before. The window
// shows the rows of a batch at once, or when they come within 100 ms of the rows shown before,
// 100 ms later by its timer.
class LiveFramesWindow : public FramesWindow {
protected:
    void SetUp() override {
        FramesWindow::SetUp();
        testing::mapPorts({"sim"});
        clock.install();
        clock.now = 1000;
        // Start at 2027-01-04 12:34:56.000 UTC, 14:34:56 in the zone two hours east.
        ui::setWallClock([] { return std::int64_t{1'799'066'096'000}; });
    }
    void TearDown() override {
        ui::setWallClock({});
        FramesWindow::TearDown();
    }
    void transmit(const Bytes& bytes, std::uint32_t now) {
        clock.now = now;
        comm::simRack().transmitOnLine(bytes);
    }
    // The monitor: the script's steps at the given pumps of a capture begun by Start.
    void runMonitor(const std::function<void(ui::Window&)>& script) {
        ui::headless().onDialog("MONITOR2", [&](ui::Window& d) {
            script(d);
            ui::user::click(d, monitordialog::cancelButton);
        });
        ui::runModal(&owner.window, "MONITOR2", MONITORPROC2, ui::pointerParam(&line));
    }

    testing::ManualClock clock;
    MonitorLineParams line{2, 0, 0, 1};
    testing_support::TimeZone zone{"XYZ-2"};
};

// An idle send monitor empties its port's receive queue at Start only: the overflow recovery's
// flush waits for an overflow, not for a batch that brought nothing.
TEST_F(LiveFramesWindow, AnIdleSendMonitorFlushesItsQueueAtStartOnly) {
    // pumps of the capture before Stop | receive flushes of the whole capture
    std::vector<std::size_t> flushes;
    for (const int pumps : {1, 40}) {
        const std::size_t before = comm::simRack().flushesSeen();
        runMonitor([&](ui::Window& d) {
            ui::headless().onPump(pumps, [&] { ui::user::click(d, monitordialog::stopButton); });
            EXPECT_TRUE(ui::user::click(d, monitordialog::startButton));
        });
        flushes.push_back(comm::simRack().flushesSeen() - before);
    }
    ASSERT_GT(flushes[0], 0u) << "Start empties the queue";
    EXPECT_EQ(flushes[1], flushes[0]) << "39 idle passes more, no flush more";
}

TEST_F(LiveFramesWindow, RowsComeAsTheLoopStoresChunksAndTheSelectionStaysOrFollowsTheEnd) {
    // Frame 3 is a send frame here, so that the send monitor's window reads it.
    workImage->frames[3].txRx = 1;
    const Bytes first(rxGood.begin(), rxGood.begin() + 5);
    const Bytes rest = Bytes(rxGood.begin() + 5, rxGood.end()) + Bytes{'x', 'y'} + rxBad;
    std::vector<std::vector<Row>> seen;
    std::vector<int> selections;
    std::vector<std::string> counts;
    std::vector<std::string> clocks;
    const auto look = [&] {
        ui::Window* f = framesWindow();
        ASSERT_NE(f, nullptr);
        seen.push_back(rowsOf(*f));
        clocks = clocksOf(*f);
        selections.push_back(ui::selection(*f, itemTable));
        counts.push_back(ui::getText(*f, countsText));
    };
    runMonitor([&](ui::Window& d) {
        EXPECT_FALSE(ui::isEnabled(d, monitordialog::framesButton));
        ui::headless().onPump(1, [&] { transmit(first, 1010); });
        ui::headless().onPump(2, [&] {
            // The capture holds 5 bytes: Frames is there while it runs, and the window opens
            // with no row yet (the frame is still coming).
            EXPECT_TRUE(ui::isEnabled(d, monitordialog::framesButton));
            EXPECT_TRUE(ui::user::click(d, monitordialog::framesButton));
            look();
        });
        // Passes 1 to 5 type the first chunk; pass 6 reads the next one, 190 ms after the
        // window showed its rows: the rows it completes show at once.
        ui::headless().onPump(6, [&] { transmit(rest, 1200); });
        ui::headless().onPump(7, [&] {
            look();
            ui::user::select(*framesWindow(), itemTable, 0);
        });
        // A frame 20 ms after rows were shown waits for the window's timer, 100 ms on.
        ui::headless().onPump(21, [&] { transmit(Bytes{0x06}, 1220); });
        ui::headless().onPump(22, look);
        ui::headless().onPump(23, [&] { clock.now = 1320; });
        ui::headless().onPump(24, look);
        ui::headless().onPump(25, [&] { transmit(Bytes{STX, 'W'}, 1500); });
        ui::headless().onPump(27, [&] {
            look();
            ui::user::click(d, monitordialog::stopButton);
        });
        EXPECT_TRUE(ui::user::click(d, monitordialog::startButton));
        // Stop: what was coming is incomplete now. Each row has its clock time beside its ms.
        look();
        EXPECT_EQ(clocks, (std::vector<std::string>{"14:34:56.010", "14:34:56.200", "14:34:56.200",
                                                    "14:34:56.220", "14:34:56.500"}));
        // A new Start: the rows of the capture before go.
        ui::headless().onPump(2, [&] { ui::user::click(d, monitordialog::stopButton); });
        EXPECT_TRUE(ui::user::click(d, monitordialog::startButton));
        look();
        EXPECT_FALSE(ui::isEnabled(d, monitordialog::framesButton));
    });
    const Row good{"10", "#3 SCALE_RX", "BCC ok", "02 57 31 32 33 34 03 32 34"};
    const Row stray{"200", "unknown", "unknown", "78 79"};
    const Row bad{"200", "#3 SCALE_RX", "BCC bad", "02 57 30 30 30 31 03 30 30"};
    const Row ack{"220", "#5 ACK_TX", "", "06"};
    const Row cut{"500", "#3 SCALE_RX", "incomplete", "02 57"};
    EXPECT_EQ(seen, (std::vector<std::vector<Row>>{{},
                                                   {good, stray, bad},
                                                   {good, stray, bad},
                                                   {good, stray, bad, ack},
                                                   {good, stray, bad, ack},
                                                   {good, stray, bad, ack, cut},
                                                   {}}));
    // None: it follows the end; row 0 chosen by the user stays.
    EXPECT_EQ(selections, (std::vector<int>{-1, 2, 0, 0, 0, 0, -1}));
    EXPECT_EQ(counts, (std::vector<std::string>{
                          "Frames 0  Bad BCC 0  Incomplete 0  Unknown bytes 0",
                          "Frames 2 (#3: 2)  Bad BCC 1  Incomplete 0  Unknown bytes 2",
                          "Frames 2 (#3: 2)  Bad BCC 1  Incomplete 0  Unknown bytes 2",
                          "Frames 3 (#3: 2, #5: 1)  Bad BCC 1  Incomplete 0  Unknown bytes 2",
                          "Frames 3 (#3: 2, #5: 1)  Bad BCC 1  Incomplete 0  Unknown bytes 2",
                          "Frames 3 (#3: 2, #5: 1)  Bad BCC 1  Incomplete 1  Unknown bytes 2",
                          "Frames 0  Bad BCC 0  Incomplete 0  Unknown bytes 0",
                      }));
    // Cancel closed the monitor, and the Frames window with it.
    EXPECT_EQ(framesWindow(), nullptr);
    EXPECT_TRUE(ui::liveWindows().empty());
}

TEST_F(LiveFramesWindow, TheCaptureAndTheFramesSavedAsCsvCarryTheClock) {
    workImage->frames[3].txRx = 1;
    runMonitor([&](ui::Window& d) {
        ui::headless().onPump(1, [&] { transmit(Bytes{0x06}, 1005); });
        ui::headless().onPump(2, [&] { transmit(rxGood, 2500); });
        ui::headless().onPump(12, [&] { ui::user::click(d, monitordialog::stopButton); });
        EXPECT_TRUE(ui::user::click(d, monitordialog::startButton));
        ui::headless().chooseFile("capture.csv");
        EXPECT_TRUE(ui::user::click(d, monitordialog::saveButton));
        EXPECT_TRUE(ui::user::click(d, monitordialog::framesButton));
        ui::headless().chooseFile("frames.csv");
        EXPECT_TRUE(ui::user::click(*framesWindow(), saveButton));
    });
    EXPECT_EQ(fileText("capture.csv"),
              "ms,offset,count,hex,clock\n"
              "5,0,1,06,2027-01-04 14:34:56.005\n"
              "1500,1,9,025731323334033234,2027-01-04 14:34:57.500\n");
    EXPECT_EQ(fileText("frames.csv"),
              "ms_first,ms_last,offset,length,frame,name,check,hex,clock_first\n"
              "5,5,0,1,5,ACK_TX,none,06,2027-01-04 14:34:56.005\n"
              "1500,1500,1,9,3,SCALE_RX,ok,025731323334033234,2027-01-04 14:34:57.500\n");
    EXPECT_TRUE(ui::headless().messages.empty());
}

TEST_F(LiveFramesWindow, TheMonitorsFramesButton) {
    // Frames is enabled with the first byte captured, also while the capture runs, when the
    // document defines send frames; never without them.
    for (const bool enabled : {true, false}) {
        if (!enabled) workImage->frames[5].txRx = 2;
        std::vector<bool> states;
        runMonitor([&](ui::Window& d) {
            states.push_back(ui::isEnabled(d, monitordialog::framesButton));
            ui::headless().onPump(1,
                                  [&] { states.push_back(ui::isEnabled(d, monitordialog::framesButton)); });
            ui::headless().onPump(2, [&] { transmit(Bytes{0x06, 0x06}, 1005); });
            ui::headless().onPump(3,
                                  [&] { states.push_back(ui::isEnabled(d, monitordialog::framesButton)); });
            ui::headless().onPump(5, [&] { ui::user::click(d, monitordialog::stopButton); });
            ui::user::click(d, monitordialog::startButton);
            states.push_back(ui::isEnabled(d, monitordialog::framesButton));
            EXPECT_TRUE(ui::isEnabled(d, monitordialog::saveButton));
            EXPECT_EQ(ui::user::click(d, monitordialog::framesButton), enabled);
            if (!enabled) return;
            ui::Window* f = framesWindow();
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(ui::selection(*f, directionList), 1);
            EXPECT_EQ(rowsOf(*f),
                      (std::vector<Row>{{"5", "#5 ACK_TX", "", "06"}, {"5", "#5 ACK_TX", "", "06"}}));
        });
        // before Start | at the first pass | with bytes, while capturing | after Stop
        EXPECT_EQ(states, (std::vector<bool>{false, false, enabled, enabled})) << enabled;
        EXPECT_EQ(framesWindow(), nullptr);
    }
}

}  // namespace
}  // namespace vorn
