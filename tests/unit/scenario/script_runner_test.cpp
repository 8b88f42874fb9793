// The scenario runner on small scripts: what passes and what fails with the line, the expected
// and the actual value; dialog, pump and file dialog blocks; questions left unanswered; files,
// messages and the status bar checked; the stepped clock and the simulated module for the run.
#include "scenario/script_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/comm/comm.h"
#include "platform/comm/sim_rack.h"
#include "platform/ui/ui.h"
#include "scenario/script_parser.h"
#include "sim/sim.h"
#include "support/temp_dir.h"

namespace scenario {
namespace {

// A small program on the main window template, with just enough behaviour to drive every kind
// of statement: a deferred start, a Tab rule that beeps, a modal dialog that opens another, a
// modeless progress dialog that pumps, a wait that only Cancel ends, a save dialog and a close
// question.
using ui::ControlKind;

// The scripts below use these ids as bare numbers (set 10, dblclick 11 1, click 3, expect-text
// 20), so a changed value here must be changed in the script texts too.
constexpr int nameEdit = 10;
constexpr int choiceList = 11;
constexpr int aboutButton = 3;
constexpr int percentLabel = 20;
// Travels in the User event that mainProc posts to itself on Create; the User case acts on the
// event type alone.
constexpr int deferredInit = 1174;

constexpr ui::ControlTemplate dialogControls[] = {
    {ControlKind::Edit, nameEdit, "", 4, 4, 60, 12},
    {ControlKind::ListBox, choiceList, "", 4, 20, 60, 30, ui::style::notify},
    {ControlKind::Button, aboutButton, "About", 70, 4, 40, 14},
    {ControlKind::DefaultButton, ui::idOk, "OK", 70, 20, 40, 14},
    {ControlKind::Button, ui::idCancel, "Cancel", 70, 36, 40, 14},
};
// The name is in capitals here, while the program opens RunnerTestDialog and one script says
// runnertestdialog: names are matched without regard to case, and the runner's messages print the
// spelling of the template.
constexpr ui::DialogTemplate testDialog{
    "RUNNERTESTDIALOG", "Runner Test", 0, 0, 120, 60, "MS Sans Serif", 8, nullptr, dialogControls};
constexpr ui::ControlTemplate progressControls[] = {
    {ControlKind::Label, percentLabel, "0%", 4, 4, 40, 8},
    {ControlKind::Button, ui::idCancel, "Cancel", 4, 16, 40, 14},
};
// The label's initial 0% matters: a block that runs as this dialog appears reads it before the
// loop has written any progress.
constexpr ui::DialogTemplate progressDialog{
    "RUNNERTESTPROGRESS", "Working", 0, 0, 60, 40, "MS Sans Serif", 8, nullptr, progressControls};
// Built at namespace scope, so that both templates can be found by name before the first test
// opens a dialog.
const ui::Registered registeredDialog{testDialog};
const ui::Registered registeredProgress{progressDialog};

// The link between progressProc, which sets it, and the loops that poll it. runProgress and
// waitForCancel clear it before they open their window, so that a Cancel from an earlier command
// does not end them at once.
bool progressCancelled = false;
// Counted by the forgetProgramState hook in run() and not cleared there, so a test that checks it
// sets it to zero first.
int restarts = 0;
// Noted while the program runs, so that a test can still name the run's directory after the run
// has ended.
std::filesystem::path programDirectory;

// Ends with 1 for Cancel as for OK; both callers ignore the result.
bool aboutProc(ui::Window& w, const ui::Event& e) {
    if (e.type == ui::EventType::Init) return true;
    if (e.type == ui::EventType::Command && (e.id == ui::idOk || e.id == ui::idCancel)) {
        ui::endDialog(w, 1);
        return true;
    }
    return false;
}

bool dialogProc(ui::Window& w, const ui::Event& e) {
    if (e.type == ui::EventType::Init) {
        // The limit is why a script that sets "abcdef" reads back "abcd".
        ui::setTextLimit(w, nameEdit, 4);
        ui::addItem(w, choiceList, "a");
        ui::addItem(w, choiceList, "b");
        return true;
    }
    if (e.type != ui::EventType::Command) return false;
    // Runs a second modal loop inside this one, which is what a nested on-dialog block needs;
    // control returns here once the About box has ended.
    if (e.id == aboutButton) ui::runModal(&w, "AboutBox", aboutProc);
    // The result tells the ways out apart: 2 here, 1 for OK. The tests expect Escape and close to
    // give the same 2.
    if (e.id == ui::idCancel) ui::endDialog(w, 2);
    if (e.id == ui::idOk) {
        // With no name the dialog stays open after the message, so a block can click OK, take the
        // message, fill in the name and click OK again.
        if (ui::getText(w, nameEdit).empty()) {
            ui::messageBox(&w, "Enter a name.", "Input Error", ui::Icon::Exclamation, ui::Buttons::Ok);
            return true;
        }
        ui::endDialog(w, 1);
    }
    return true;
}

// Only raises the flag. The loop that created the window destroys it, so its pointer stays good
// for the label update that follows the pump in which Cancel came.
bool progressProc(ui::Window&, const ui::Event& e) {
    if (e.type == ui::EventType::Command && e.id == ui::idCancel) progressCancelled = true;
    return true;
}

// Reads the first byte of count.dat in the current directory. A missing or empty file gives EOF
// and counts as 0, which is the state of a first start.
int readCount() {
    std::ifstream in("count.dat", std::ios::binary);
    const int c = in.get();
    return c == EOF ? 0 : c;
}

void runProgress(ui::Window& main) {
    progressCancelled = false;
    ui::Window* p = ui::createModeless(&main, "RunnerTestProgress", progressProc);
    for (int i = 1; i <= 4 && !progressCancelled; ++i) {
        // Pumping comes before the label is written, so pump n sees the text of pass n - 1. At the
        // second pump the label reads 25%; a Cancel there still lets this pass write 50%, and then
        // the loop condition ends the loop.
        ui::pumpMessages();
        ui::setText(*p, percentLabel, std::to_string(i * 25) + "%");
    }
    ui::destroyWindow(*p);
    ui::messageBox(&main, progressCancelled ? "Cancelled." : "Completed.", "Read", ui::Icon::Information,
                   ui::Buttons::Ok);
}

// A wait as a capture of a module with nothing to give: pumping, with nothing on the screen
// changing, until Cancel in its dialog. It gives up after a limit of its own, so that a runner
// which misses the wait fails this test instead of hanging it.
void waitForCancel(ui::Window& main) {
    // Far above the 100 unchanged pumps after which the runner stops a wait, and above the 250 one
    // test asks for, so neither case reaches it.
    constexpr int givesUpAfter = 100'000;
    progressCancelled = false;
    ui::Window* p = ui::createModeless(&main, "RunnerTestProgress", progressProc);
    int pumps = 0;
    while (!progressCancelled && pumps < givesUpAfter) {
        ui::pumpMessages();
        // Counted after the pump returns, so the pump that delivers Cancel is included: a click at
        // pump 250 reports 250.
        ++pumps;
    }
    ui::destroyWindow(*p);
    ui::messageBox(&main, "Stopped after " + std::to_string(pumps) + " pumps.", "Wait", ui::Icon::Information,
                   ui::Buttons::Ok);
}

// A long loop that shows its progress at every pump.
void count(ui::Window& main) {
    // More than the 100 idle pumps the runner allows, so the loop gets through only because each
    // pass writes a new number to the label.
    constexpr int passes = 300;
    ui::Window* p = ui::createModeless(&main, "RunnerTestProgress", progressProc);
    for (int i = 1; i <= passes; ++i) {
        ui::pumpMessages();
        ui::setText(*p, percentLabel, std::to_string(i));
    }
    ui::destroyWindow(*p);
    ui::messageBox(&main, "Counted " + std::to_string(passes) + ".", "Count", ui::Icon::Information,
                   ui::Buttons::Ok);
}

void save(ui::Window& main) {
    ui::FileDialogRequest r;
    r.save = true;
    r.defaultExtension = "frm";
    r.askOverwrite = true;
    // A cancelled dialog gives no path and nothing is written. The temporary stream closes at the
    // end of the statement, so the file is complete when the command returns. The default
    // extension turns "out" into out.frm, and askOverwrite brings up the question when that file
    // is already there.
    if (const auto path = ui::fileDialog(&main, r)) std::ofstream(*path, std::ios::binary) << "SAVED";
}

// An open dialog with a selection hook, as the library dialog has.
void open(ui::Window& main) {
    ui::FileDialogRequest r;
    r.title = "Open Test";
    r.defaultExtension = "lib";
    r.mustExist = true;
    // Scripts read the description from control 1092: "first" until a file is selected, then the
    // text the hook returns, such as "about a.lib".
    r.descriptionBox = 1092;
    r.initialDescription = "first";
    r.selectionHook = [](const std::string& path) { return "about " + path; };
    const auto path = ui::fileDialog(&main, r);
    ui::messageBox(&main, path ? "Chose " + *path + "." : "Cancelled.", "Open", ui::Icon::Information,
                   ui::Buttons::Ok);
}

// Requests as the simulated module receives them: two framed ones, one with a wrong check.
void sendRequests() {
    // The two digits before 0x03 are the low byte of the sum of the characters before them, in
    // hex. For yCFF that is 0x79 + 0x43 + 0x46 + 0x46 = 0x148, so 48; z2001 gives 0x13D, so 3D,
    // and the third line's FF does not match. A \x escape takes in every hex digit that follows
    // it, so a text starting with 0-9 or A-F would need a split literal.
    const std::string lines[] = {"\x02yCFF48\x03", "\x02z20013D\x03", "\x02z2001FF\x03"};
    for (const std::string& l : lines)
        comm::simRack().receive(std::span(reinterpret_cast<const std::uint8_t*>(l.data()), l.size()),
                                sim::Clock::now());
}

// Takes the ids of the menu, the keys and the main window's controls alike; ids without a case are
// ignored, so clicking other controls does no harm to a script.
void command(ui::Window& w, int id) {
    switch (id) {
    case 102:
        return open(w);
    case 1103:
        return sendRequests();
    case 701:
        return waitForCancel(w);
    case 702:
        // Code 0x2A is 42 in decimal, the form a failed expect-sim-library prints. The rack
        // outlives the command, so the script can look at it afterwards.
        comm::simRack().slot(1).libraryCode = 0x2A;
        comm::simRack().slot(1).library = {0x44, 0x4F, 0x52, 0x56};
        return;
    case 101: {
        // Returns only once the dialog has ended, so a script must set up its on-dialog block
        // before this command; the message with the result comes after everything in the block.
        const int result = ui::runModal(&w, "RunnerTestDialog", dialogProc);
        ui::messageBox(&w, "Dialog ended with " + std::to_string(result) + ".", "New", ui::Icon::Information,
                       ui::Buttons::Ok);
        return;
    }
    case 103:
        return save(w);
    case 104:
        return count(w);
    case 106:
        // The Close case may have destroyed the window by the time this returns, so nothing after
        // it touches w.
        ui::sendEvent(w, ui::Event{ui::EventType::Close});
        return;
    case 109:
        return runProgress(w);
    case 111: {
        // Two statements fix the order of the readings. With clock step 250 each reading is 250 ms
        // after the last, so the difference is exactly 250.
        const std::uint32_t first = ui::currentTimeMs();
        const std::uint32_t second = ui::currentTimeMs();
        ui::messageBox(&w, std::to_string(second - first) + " ms", "Clock", ui::Icon::Information,
                       ui::Buttons::Ok);
        return;
    }
    case 114:
        ui::runModal(&w, "AboutBox", aboutProc);
        return;
    case 119:
        // The first Tab from 184 moves the focus to 173, the next one beeps. With no focus at all,
        // as right after the start, Tab beeps too.
        if (ui::focusId(w) == 184)
            ui::setFocus(w, 173);
        else
            ui::beep();
        return;
    default:
        return;
    }
}

bool mainProc(ui::Window& w, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Create:
        // Posted rather than done here, so the set-up runs from the message loop once creation is
        // over. A runner that did not pump after start would find no caption, items or status
        // text.
        ui::postEvent(w, ui::Event{ui::EventType::User, 0, ui::Notify::None, 0, deferredInit});
        return true;
    case ui::EventType::User:
        // The relative count.dat and the files of the scripts are resolved against this same
        // directory.
        programDirectory = std::filesystem::current_path();
        ui::loadAccelerators(w, "FrEditorAcc");
        // Items 00 to 03, with the first selected: the tests rely on the count of 4 and on index
        // and text agreeing.
        for (int i = 0; i < 4; ++i) ui::addItem(w, 184, "0" + std::to_string(i));
        ui::setSelection(w, 184, 0);
        ui::setTextLimit(w, 188, 5);
        ui::setCaption(w, "Test Program");
        // Only pane 0 gets a text; the tests count on pane 1 staying empty.
        ui::setStatusText(w, 0, "Ready");
        // An item grayed by itself and one under a grayed pop-up are refused with different
        // messages; 108 and 127 in the failure test cover the two.
        ui::enableMenuItem(w, 108, false);
        ui::enableMenuPopup(w, 1, 7, false);
        // True only when an earlier start in the same directory has closed and left its count
        // behind, which is how a script can see that a restart kept the files.
        if (readCount() > 0)
            ui::messageBox(&w, "Started before.", "Start", ui::Icon::Information, ui::Buttons::Ok);
        return true;
    case ui::EventType::Command:
        command(w, e.id);
        return true;
    case ui::EventType::Close:
        // The question is asked only when 188 holds text, and only Cancel keeps the window; Yes
        // and No both go on to destroy it. Two tests repeat the question letter for letter, so its
        // text changes in all places together.
        if (!ui::getText(w, 188).empty() &&
            ui::messageBox(&w, "Svae current file before closing?", "Computer Link", ui::Icon::Question,
                           ui::Buttons::YesNoCancel) == ui::idCancel)
            return true;
        ui::destroyWindow(w);
        return true;
    case ui::EventType::Destroy: {
        // Read before the stream below is opened, since opening it for output empties the file.
        // The first close writes byte 01, the second 02.
        const int count = readCount();
        std::ofstream("count.dat", std::ios::binary).put(static_cast<char>(count + 1));
        ui::postQuit(0);
        return true;
    }
    default:
        return false;
    }
}

ui::Window* startTestProgram() { return ui::createMainWindow("FrEditor", mainProc); }

// What the runner returned together with everything it printed, so that a test can check the two
// against each other.
struct Outcome {
    RunResult result;
    std::string output;
};

Outcome run(const std::string& text, const std::filesystem::path& folder = {}) {
    const Script script = parseScript(text, "t");
    std::ostringstream out;
    RunOptions options;
    options.displayName = "t.scn";
    options.scriptFolder = folder;
    options.startProgram = startTestProgram;
    // Not called for the first start: a script with two starts leaves the counter at 1.
    options.forgetProgramState = [] { ++restarts; };
    options.out = &out;
    // The output is copied only after the run is over, so it includes the closing line.
    Outcome r{runScript(script, options), {}};
    r.output = out.str();
    return r;
}

// Only the expect statements count as passed: 18 of them here, while start, focus, key, set and
// select add nothing when they succeed.
TEST(ScriptRunner, PassingScriptEndsWithTheClosingLine) {
    const Outcome r = run(R"(start
expect-caption "Test Program"
expect-text 184 "00"
expect-selection 184 0
expect-count 184 4
expect-items 184 "00" "01" "02" "03"
expect-item 184 2 "02"
expect-menu 107 enabled
expect-menu 108 grayed
expect-popup "&Online" 7 grayed
focus 184
key Tab
expect-focus 173
key Tab
expect-beep
expect-no-beep
set 188 "abcdefgh"
expect-text 188 "abcde"
select 184 3
expect-text 184 "03"
expect-enabled 188 1
expect-visible 188 1
expect-checked 611 0
expect-window open
)");
    EXPECT_EQ(r.output, "scenario t: 18 passed, 0 failed\n");
    EXPECT_TRUE(r.result.ok());
    EXPECT_EQ(r.result.passed, 18);
}

// A failure does not stop the run. An action that cannot be done counts as failed just as a wrong
// expectation does, which makes 9; the 2 passes are the first expect-beep and the last caption.
// The single Tab gives one beep, and expect-beep uses it up, so the second finds none.
TEST(ScriptRunner, FailuresNameTheLineTheExpectedAndTheActualValue) {
    const Outcome r = run(R"(start
expect-text 184 "01"
command 108
command 127
expect-menu 107 grayed
select 184 9
key Tab
expect-beep
expect-beep
expect-items 184 "00" "01"
expect-focus 167
expect-message "Completed." "Read"
expect-caption "Test Program"
)");
    EXPECT_EQ(r.output,
              "t.scn:2: expect-text 184 \"01\"\n"
              "    expected: \"01\"\n"
              "    actual:   \"00\"\n"
              "t.scn:3: command 108\n"
              "    failed: menu item 108 is grayed\n"
              "t.scn:4: command 127\n"
              "    failed: menu item 127 is under a grayed pop-up\n"
              "t.scn:5: expect-menu 107 grayed\n"
              "    expected: grayed\n"
              "    actual:   enabled\n"
              "t.scn:6: select 184 9\n"
              "    failed: control 184 has no item 9 (4 items)\n"
              "t.scn:9: expect-beep\n"
              "    expected: a beep\n"
              "    actual:   no further beep\n"
              "t.scn:10: expect-items 184 \"00\" \"01\"\n"
              "    expected: 2 items: \"00\" \"01\"\n"
              "    actual:   4 items: \"00\" \"01\" \"02\" \"03\" (first difference at item 2)\n"
              "t.scn:11: expect-focus 167\n"
              "    expected: focus on 167\n"
              "    actual:   no control has the focus\n"
              "t.scn:12: expect-message \"Completed.\" \"Read\"\n"
              "    expected: \"Completed.\" \"Read\"\n"
              "    actual:   no further message box\n"
              "scenario t: 2 passed, 9 failed\n");
    EXPECT_FALSE(r.result.ok());
    EXPECT_FALSE(r.result.aborted);
}

// Each block is queued before the command that opens its dialog, and the About block waits inside
// the outer one until click 3. Messages are taken in the order they came up, so the one raised
// inside the block must be taken before the result message.
TEST(ScriptRunner, DialogBlocksActOnTheDialogWhenItOpens) {
    const Outcome r = run(R"(start
on-dialog RunnerTestDialog
  expect-caption "Runner Test"
  click 1
  expect-message "Enter a name." "Input Error" exclamation ok
  set 10 "abcdef"
  expect-text 10 "abcd"
  dblclick 11 1
  expect-text 11 "b"
  on-dialog AboutBox
    expect-caption "Vorn Frame Editor"
    key Enter
  end
  click 3
  click 1
end
command 101
expect-message "Dialog ended with 1." "New" information
expect-no-message
on-dialog runnertestdialog
  key Escape
end
command 101
expect-message "Dialog ended with 2." "New"
on-dialog RunnerTestDialog
  close
end
command 101
expect-message "Dialog ended with 2." "New"
close
expect-window closed
)");
    EXPECT_EQ(r.output, "scenario t: 10 passed, 0 failed\n");
    EXPECT_TRUE(r.result.ok());
}

// Escape ends the dialog while its block still has statements left. The click fails, but the text
// can still be read, so the run counts 2 passes and goes on to the message.
TEST(ScriptRunner, AnEndedDialogCanBeReadButNotActedOn) {
    const Outcome r = run(R"(start
on-dialog RunnerTestDialog
  set 10 "ab"
  key Escape
  click 1
  expect-text 10 "ab"
end
command 101
expect-message "Dialog ended with 2." "New"
)");
    EXPECT_EQ(r.output,
              "t.scn:5: click 1\n"
              "    failed: the dialog RUNNERTESTDIALOG has already ended\n"
              "scenario t: 2 passed, 1 failed\n");
}

// Nothing would be left to close a modal dialog after its block, so the run stops at the line of
// end. A script error is not counted as a failure; that is why ok() and aborted are checked
// besides the counts.
TEST(ScriptRunner, DialogLeftOpenStopsTheRunAtTheEndOfItsBlock) {
    const Outcome r = run(R"(start
on-dialog RunnerTestDialog
  set 10 "ab"
end
command 101
expect-message "Dialog ended with 1." "New"
)");
    EXPECT_EQ(
        r.output,
        "t.scn:4: script error: dialog RunnerTestDialog still open at the end of its block (lines 2-4)\n"
        "scenario t: 0 passed, 0 failed (stopped by a script error)\n");
    EXPECT_TRUE(r.result.aborted);
    EXPECT_FALSE(r.result.ok());
}

TEST(ScriptRunner, DialogWithNothingScriptedStopsTheRunAtTheLineThatOpenedIt) {
    const Outcome r = run("start\n\ncommand 114\nexpect-no-message\n");
    EXPECT_EQ(r.output,
              "t.scn:3: script error: dialog ABOUTBOX opened with nothing scripted for it\n"
              "scenario t: 0 passed, 0 failed (stopped by a script error)\n");
    EXPECT_TRUE(r.result.aborted);
}

// Boxes with only an OK button go by without an answer, but a question whose reply decides what
// happens next needs one queued beforehand.
TEST(ScriptRunner, UnansweredQuestionStopsTheRunAtItsLine) {
    const Outcome r = run(R"(start
set 188 "x"
key Alt+X
expect-window open
)");
    EXPECT_EQ(
        r.output,
        "t.scn:3: script error: question \"Svae current file before closing?\" (Computer Link) asked with no "
        "answer queued\n"
        "scenario t: 0 passed, 0 failed (stopped by a script error)\n");
    EXPECT_TRUE(r.result.aborted);
}

// The first message check names the buttons and the second leaves them out, and then they are not
// compared. Once the window is gone, statements that need it fail one by one without stopping the
// run.
TEST(ScriptRunner, MessagesAndFilesStayReadableAfterTheWindowCloses) {
    const Outcome r = run(R"(start
set 188 "x"
answer Cancel
key Alt+X
expect-message "Svae current file before closing?" "Computer Link" question yesnocancel
expect-window open
answer No
command 106
expect-message "Svae current file before closing?" "Computer Link" question
expect-window closed
expect-no-message
expect-file count.dat hex 01
expect-file-size count.dat 1
expect-caption "Test Program"
click 611
)");
    EXPECT_EQ(r.output,
              "t.scn:14: expect-caption \"Test Program\"\n"
              "    failed: the main window is not open\n"
              "t.scn:15: click 611\n"
              "    failed: the main window is not open\n"
              "scenario t: 7 passed, 2 failed\n");
}

// The on-dialog block reads 0% because it runs before the first pass. At pump 2 the label holds
// 25%, written after pump 1, and the click goes to the progress window without its being named.
TEST(ScriptRunner, ModelessDialogBlockRunsAsItAppearsAndPumpBlockActsOnTheInnermostWindow) {
    const Outcome r = run(R"(start
on-dialog RunnerTestProgress
  expect-text 20 "0%"
end
command 109
expect-message "Completed." "Read" information
on-pump 2
  expect-caption "Working"
  expect-text 20 "25%"
  click 2
end
command 109
expect-message "Cancelled." "Read" information
expect-no-message
)");
    EXPECT_EQ(r.output, "scenario t: 6 passed, 0 failed\n");
}

// The count going from 01 to 02 shows that the second start kept the directory. At offset 1 the
// bytes 02 00 FD give 00 FD, and neither spaces nor letter case matter in hex.
TEST(ScriptRunner, SecondStartRestartsInTheSameDirectoryAndTheTemporaryOneGoes) {
    const auto before = std::filesystem::current_path();
    restarts = 0;
    const Outcome r = run(R"(start
expect-no-file count.dat
key Alt+X
expect-file count.dat hex 01
start
expect-message "Started before." "Start"
expect-caption "Test Program"
key Alt+X
expect-file count.dat hex 02
write-file frame.dwn hex 0200 FD
expect-bytes frame.dwn 1 hex 00fd
)");
    EXPECT_EQ(r.output, "scenario t: 6 passed, 0 failed\n");
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_NE(programDirectory, before);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(programDirectory.filename().string().rfind("vornedit-scenario-", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(programDirectory));
}

// The file statements need no running program, so there is no start. Offsets count from 0: two
// bytes at offset 3 would need a file of 5, while offset 1 gives 02 03, the one pass.
TEST(ScriptRunner, FileStatementsReportSizesAndDifferences) {
    const Outcome r = run(R"(write-file a.bin hex 01020304
expect-file a.bin hex 01020305
expect-file b.bin hex 01
expect-bytes a.bin 3 hex 0405
expect-bytes a.bin 1 hex 0203
expect-file-size a.bin 5
expect-no-file a.bin
)");
    EXPECT_EQ(r.output,
              "t.scn:2: expect-file a.bin hex 01020305\n"
              "    expected: 4 bytes: 01020305\n"
              "    actual:   4 bytes: 01020304 (first difference at offset 3)\n"
              "t.scn:3: expect-file b.bin hex 01\n"
              "    expected: the file b.bin\n"
              "    actual:   no such file\n"
              "t.scn:4: expect-bytes a.bin 3 hex 0405\n"
              "    expected: 0405 at offset 3\n"
              "    actual:   the file has only 4 bytes\n"
              "t.scn:6: expect-file-size a.bin 5\n"
              "    expected: 5 bytes\n"
              "    actual:   4 bytes\n"
              "t.scn:7: expect-no-file a.bin\n"
              "    expected: no file a.bin\n"
              "    actual:   a file of 4 bytes\n"
              "scenario t: 1 passed, 5 failed\n");
}

// The raw string leaves \n as two characters for the script parser to turn into a line feed, and
// the report prints it escaped again. A missing file is not the same as an empty one: expecting ""
// of it fails.
TEST(ScriptRunner, ExpectFileTextComparesTheWholeFileAsText) {
    const Outcome r = run(R"(write-file t.csv hex 61 2C 62 0A
expect-file-text t.csv "a,b\n"
expect-file-text t.csv "a,b"
expect-file-text none.csv ""
)");
    EXPECT_EQ(r.output,
              "t.scn:3: expect-file-text t.csv \"a,b\"\n"
              "    expected: \"a,b\"\n"
              "    actual:   \"a,b\\n\"\n"
              "t.scn:4: expect-file-text none.csv \"\"\n"
              "    expected: the file none.csv\n"
              "    actual:   no such file\n"
              "scenario t: 1 passed, 2 failed\n");
}

// Each file statement queues one choice for a later dialog. The first save finds no out.frm and
// asks nothing; the third finds it and uses up the Yes. 5341564544 is SAVED in hex.
TEST(ScriptRunner, FileDialogAnswersAndTheOverwriteQuestion) {
    const Outcome r = run(R"(start
file "out"
command 103
expect-file-dialog save
expect-file out.frm hex 5341564544
expect-no-message
file cancel
command 103
expect-file-dialog save
file "out.frm"
answer Yes
command 103
expect-message "out.frm already exists.\nDo you want to replace it?" "Save As" question yesno
)");
    EXPECT_EQ(r.output, "scenario t: 5 passed, 0 failed\n");
}

// Whatever is still queued at the end fails at the line that queued it: blocks first, then answers
// and file choices. The statements inside a block that never ran are not counted.
TEST(ScriptRunner, WhatTheProgramNeverAskedForIsAFailure) {
    const Outcome r = run(R"(start
answer Yes
file cancel
on-dialog Port
  click 1
end
on-pump 50
  click 2
end
)");
    EXPECT_EQ(r.output,
              "t.scn:4: on-dialog Port\n"
              "    failed: the dialog Port never opened\n"
              "t.scn:7: on-pump 50\n"
              "    failed: the pump never came\n"
              "t.scn:2: this answer was never used\n"
              "t.scn:3: this file choice was never used\n"
              "scenario t: 0 passed, 4 failed\n");
}

// A failed message check still uses up its box, so the second one compares the next. The actual
// side shows icon and buttons even where the script named none. An empty expected text matches a
// list without a selection.
TEST(ScriptRunner, MessageMismatchShowsTheWholeBoxAndAListWithoutSelectionShowsNothing) {
    const Outcome r = run(R"(start
command 109
expect-message "Completed." "Read" exclamation
command 109
expect-message "Completed." "Read" information okcancel
expect-text 173 ""
expect-text 173 "Null Modem"
)");
    EXPECT_EQ(r.output,
              "t.scn:3: expect-message \"Completed.\" \"Read\" exclamation\n"
              "    expected: \"Completed.\" \"Read\" exclamation\n"
              "    actual:   \"Completed.\" \"Read\" information ok\n"
              "t.scn:5: expect-message \"Completed.\" \"Read\" information okcancel\n"
              "    expected: \"Completed.\" \"Read\" information okcancel\n"
              "    actual:   \"Completed.\" \"Read\" information ok\n"
              "t.scn:7: expect-text 173 \"Null Modem\"\n"
              "    expected: \"Null Modem\"\n"
              "    actual:   \"\" (no selection)\n"
              "scenario t: 1 passed, 3 failed\n");
}

TEST(ScriptRunner, StartWhileTheProgramRunsStopsTheRun) {
    const Outcome r = run("start\nexpect-window open\nstart\nexpect-window open\n");
    EXPECT_EQ(r.output,
              "t.scn:3: script error: start while the program is running\n"
              "scenario t: 1 passed, 0 failed (stopped by a script error)\n");
    EXPECT_TRUE(r.result.aborted);
}

// The settings made before start hold for the program that follows. A slot outside 0 to 11 is an
// ordinary failure, so the run goes on to the clock check.
TEST(ScriptRunner, SteppedClockAndSimulatedModuleLastForTheRun) {
    const Outcome r = run(R"(clock step 250
sim-slot 3 absent
sim-switch 4 2
sim-fault nak 0x4B
sim-slot 12 absent
start
command 111
expect-message "250 ms" "Clock"
)");
    EXPECT_EQ(r.output,
              "t.scn:5: sim-slot 12 absent\n"
              "    failed: slots run 0..11\n"
              "scenario t: 1 passed, 1 failed\n");
    // The rack is shared by the whole process; after the run it must be back at its defaults, or
    // slot 3, switch 4 and the fault would reach into the next test.
    const sim::ModuleRack& rack = comm::simRack();
    EXPECT_TRUE(rack.slot(3).present);
    EXPECT_EQ(rack.slot(4).modeSwitch, sim::onlineModeSwitch);
    EXPECT_EQ(rack.faults.nakCode, -1);
}

// Inside the block the dialog is the window acted on, yet the status is still read from the main
// window, which makes the third pass.
TEST(ScriptRunner, ExpectStatusReadsTheMainWindowsStatusBarFromAnyWindow) {
    const Outcome r = run(R"(start
expect-status 0 "Ready"
expect-status 1 ""
expect-status 0 "Busy"
on-dialog RunnerTestDialog
  expect-status 0 "Ready"
  click 2
end
command 101
)");
    EXPECT_EQ(r.output,
              "t.scn:4: expect-status 0 \"Busy\"\n"
              "    expected: \"Busy\"\n"
              "    actual:   \"Ready\"\n"
              "scenario t: 3 passed, 1 failed\n");
}

// If the runner missed the stall, the program would give up by itself and the output would differ.
// In the second run the on-pump block is used up before command 104, so its 300 pumps pass only
// because the label changes.
TEST(ScriptRunner, AWaitThatNothingScriptedCanEndStopsTheRun) {
    const Outcome stalled = run("start\ncommand 701\nexpect-no-message\n");
    EXPECT_EQ(stalled.output,
              "t.scn:2: script error: the program waits for what cannot come: 100 pumps in a row changed "
              "nothing in its windows, and no on-pump block is left to act\n"
              "scenario t: 0 passed, 0 failed (stopped by a script error)\n");
    EXPECT_TRUE(stalled.result.aborted);
    // An on-pump block still to come keeps a wait going however long it takes, and a loop that
    // changes a window at every pump is no such wait.
    const Outcome ended = run(R"(start
on-pump 250
  click 2
end
command 701
expect-message "Stopped after 250 pumps." "Wait"
command 104
expect-message "Counted 300." "Count"
)");
    EXPECT_EQ(ended.output, "scenario t: 2 passed, 0 failed\n");
}

// A ? stands for exactly one character and a * for any number, none included: "Ready?*" fails for
// want of a sixth character, while "*" matches the empty pane 1.
TEST(ScriptRunner, ExpectStatusLikeMatchesAPattern) {
    const Outcome r = run(R"(start
expect-status-like 0 "R?ady"
expect-status-like 0 "Re*"
expect-status-like 0 "Ready?*"
expect-status-like 1 "*"
)");
    EXPECT_EQ(r.output,
              "t.scn:4: expect-status-like 0 \"Ready?*\"\n"
              "    expected: \"Ready?*\"\n"
              "    actual:   \"Ready\"\n"
              "scenario t: 3 passed, 1 failed\n");
}

TEST(ScriptRunner, CwdIsTakenFromTheScriptFolder) {
    // Declared first, so the folder outlives the run that changes into it.
    const testing_support::TempDir scriptFolder;
    const auto folder = scriptFolder.path();
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "data" / "x.bin", std::ios::binary).put('\x7f');
    // The second cwd starts from the script folder again, not from data, as the path in the error
    // shows. It stops the run, so the last line is not counted.
    const Outcome r = run("cwd data\nexpect-file x.bin hex 7F\ncwd missing\nexpect-no-file x.bin\n", folder);
    EXPECT_EQ(r.output, "t.scn:3: script error: cannot change into " + (folder / "missing").string() +
                            ": No such file or directory\n"
                            "scenario t: 1 passed, 0 failed (stopped by a script error)\n");
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

// A name that is not there brings up the message and leaves the dialog open, so the block can go
// on; "a" becomes a.lib and ends it. After that, selecting fails but the description can still be
// read. Of the last two commands, the first dialog goes to the block and the second to the queued
// choice.
TEST(ScriptRunner, FileDialogBlockMovesTheSelectionAndConfirmsAName) {
    const Outcome r = run(R"(start
write-file a.lib hex 01
on-file-dialog
  expect-caption "Open Test"
  expect-text 1092 "first"
  select-file "a.lib"
  expect-text 1092 "about a.lib"
  select-file "none.lib"
  file "missing"
  expect-message "missing.lib\nFile not found.\nPlease verify the correct file name was given." "Open Test" exclamation ok
  file "a"
  select-file "a.lib"
  expect-text 1092 "about a.lib"
end
command 102
expect-message "Chose a.lib." "Open"
expect-file-dialog open
on-file-dialog
  file cancel
end
file "a.lib"
command 102
command 102
expect-message "Cancelled." "Open"
expect-message "Chose a.lib." "Open"
)");
    EXPECT_EQ(r.output,
              "t.scn:8: select-file \"none.lib\"\n"
              "    failed: there is no file \"none.lib\"\n"
              "t.scn:12: select-file \"a.lib\"\n"
              "    failed: the file dialog has already ended\n"
              "scenario t: 9 passed, 2 failed\n");
}

// Like a modal dialog, an open file dialog at the end of its block stops the run, and the pass
// inside the block is kept. A block whose dialog never opened is only a failure, at its first
// line.
TEST(ScriptRunner, FileDialogLeftOpenStopsTheRunAtTheEndOfItsBlock) {
    const Outcome open = run("start\non-file-dialog\n  expect-text 1092 \"first\"\nend\ncommand 102\n");
    EXPECT_EQ(open.output,
              "t.scn:4: script error: the file dialog is still open at the end of its block (lines 2-4)\n"
              "scenario t: 1 passed, 0 failed (stopped by a script error)\n");
    const Outcome never = run("start\non-file-dialog\n  file cancel\nend\n");
    EXPECT_EQ(never.output,
              "t.scn:2: on-file-dialog\n"
              "    failed: no file dialog opened\n"
              "scenario t: 0 passed, 1 failed\n");
}

TEST(ScriptRunner, RequestsAreTakenInTheOrderTheModuleReceivedThem) {
    const Outcome r = run(R"(start
command 1103
expect-request "yCFF"
expect-requests 2 "z2??1*"
expect-no-request
command 1103
expect-request "yC?"
expect-no-request
command 702
expect-sim-library 1 0x2A 4 hex 444F
expect-sim-library 1 0x2B 4
)");
    EXPECT_EQ(r.output,
              "t.scn:4: expect-requests 2 \"z2??1*\"\n"
              "    expected: \"z2??1*\" (2 of 2)\n"
              "    actual:   a request not framed as the module takes it: 027A32303031464603\n"
              "t.scn:7: expect-request \"yC?\"\n"
              "    expected: \"yC?\"\n"
              "    actual:   \"yCFF\"\n"
              "t.scn:8: expect-no-request\n"
              "    expected: no further request\n"
              "    actual:   \"z2001\"; a request not framed as the module takes it: 027A32303031464603\n"
              "t.scn:11: expect-sim-library 1 0x2B 4\n"
              "    expected: code 43, 4 bytes\n"
              "    actual:   code 42, 4 bytes\n"
              "scenario t: 3 passed, 4 failed\n");
    // Command 702 wrote to the shared rack, so it is reset before other tests see slot 1.
    comm::simRack().reset();
}

}  // namespace
}  // namespace scenario
