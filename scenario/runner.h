// The state of one scenario run, shared by the statement groups (actions, window checks, file
// steps). Only the scenario's own sources include this header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/comm/comm.h"
#include "platform/ui/headless/headless.h"
#include "scenario/script_runner.h"

namespace sim {
struct SlotState;
}

namespace scenario {

// A script error with the line it belongs to: stops the run.
struct Abort : ui::ScriptError {
    Abort(int line_, const std::string& message) : ui::ScriptError(message), line(line_) {}
    int line;
};

// The window a block's lines act on; nullptr means the main window. Inside an on-file-dialog
// block, the file dialog that is open.
struct Context {
    ui::Window* dialog = nullptr;
    ui::ScriptedFileDialog* fileDialog = nullptr;
};

// Text as a script would write it: quoted, with \n \t \" \\ and \xHH for other control bytes.
std::string scriptText(const std::string& s);
std::string hexText(const std::vector<std::uint8_t>& bytes);

class Runner {
public:
    Runner(const Script& script, const RunOptions& options) : script_(script), options_(options) {}
    RunResult run();

private:
    // script_runner.cpp
    void runLines(const std::vector<Statement>& lines, Context ctx);
    void exec(const Statement& st, Context ctx);
    void step(const op::Port& s, const Statement& st, Context ctx);
    void step(const op::Start& s, const Statement& st, Context ctx);
    void step(const op::Command& s, const Statement& st, Context ctx);
    void step(const op::Key& s, const Statement& st, Context ctx);
    void step(const op::Focus& s, const Statement& st, Context ctx);
    void step(const op::Set& s, const Statement& st, Context ctx);
    void step(const op::Select& s, const Statement& st, Context ctx);
    void step(const op::DblClick& s, const Statement& st, Context ctx);
    void step(const op::Click& s, const Statement& st, Context ctx);
    void step(const op::Close& s, const Statement& st, Context ctx);
    void step(const op::Answer& s, const Statement& st, Context ctx);
    void step(const op::File& s, const Statement& st, Context ctx);
    void step(const op::OnDialog& s, const Statement& st, Context ctx);
    void step(const op::OnPump& s, const Statement& st, Context ctx);
    void step(const op::OnFileDialog& s, const Statement& st, Context ctx);
    void step(const op::SelectFile& s, const Statement& st, Context ctx);
    // A user action on the innermost window, unless there is none the user could act on (the
    // failure is reported); the events the program posted are delivered after it.
    template <class Action>
    void act(const Statement& st, Context ctx, const Action& action);
    void pickItem(const Statement& st, ui::Window& w, int id, int index, bool doubleClick);
    void deliverPosted();
    void watchPump();
    void checkUnused();
    // The innermost window (see Context), or nullptr when it is not open (reported).
    ui::Window* target(const Statement& st, Context ctx);
    // The innermost window when it holds control id, or nullptr (reported).
    ui::Window* windowWith(const Statement& st, Context ctx, int id);

    // window_checks.cpp
    void step(const op::ExpectMessage& s, const Statement& st, Context ctx);
    void step(const op::ExpectNoMessage& s, const Statement& st, Context ctx);
    void step(const op::ExpectFileDialog& s, const Statement& st, Context ctx);
    void step(const op::ExpectCaption& s, const Statement& st, Context ctx);
    void step(const op::ExpectText& s, const Statement& st, Context ctx);
    void step(const op::ExpectChecked& s, const Statement& st, Context ctx);
    void step(const op::ExpectEnabled& s, const Statement& st, Context ctx);
    void step(const op::ExpectVisible& s, const Statement& st, Context ctx);
    void step(const op::ExpectSelection& s, const Statement& st, Context ctx);
    void step(const op::ExpectItems& s, const Statement& st, Context ctx);
    void step(const op::ExpectItem& s, const Statement& st, Context ctx);
    void step(const op::ExpectCount& s, const Statement& st, Context ctx);
    void step(const op::ExpectMenu& s, const Statement& st, Context ctx);
    void step(const op::ExpectPopup& s, const Statement& st, Context ctx);
    void step(const op::ExpectFocus& s, const Statement& st, Context ctx);
    void step(const op::ExpectStatus& s, const Statement& st, Context ctx);
    void step(const op::ExpectStatusLike& s, const Statement& st, Context ctx);
    void step(const op::ExpectBeep& s, const Statement& st, Context ctx);
    void step(const op::ExpectNoBeep& s, const Statement& st, Context ctx);
    void step(const op::ExpectWindow& s, const Statement& st, Context ctx);
    // Control id of the innermost window, or nullptr (reported).
    const ui::Control* control(const Statement& st, Context ctx, int id);
    void checkFlag(const Statement& st, bool expected, bool actual);

    // sim_steps.cpp
    void step(const op::SimFault& s, const Statement& st, Context ctx);
    void step(const op::SimSlot& s, const Statement& st, Context ctx);
    void step(const op::SimSwitch& s, const Statement& st, Context ctx);
    void step(const op::Clock& s, const Statement& st, Context ctx);
    void step(const op::ExpectRequest& s, const Statement& st, Context ctx);
    void step(const op::ExpectRequests& s, const Statement& st, Context ctx);
    void step(const op::ExpectNoRequest& s, const Statement& st, Context ctx);
    void step(const op::ExpectSimLibrary& s, const Statement& st, Context ctx);
    void checkRequests(const Statement& st, std::size_t count, const std::string& pattern);
    // The module's slot, or nullptr for a number beyond the rack (reported).
    sim::SlotState* simSlot(const Statement& st, int slot);

    // monitor_steps.cpp
    void step(const op::SimReceive& s, const Statement& st, Context ctx);
    void step(const op::SimLine& s, const Statement& st, Context ctx);
    void step(const op::ExpectPainted& s, const Statement& st, Context ctx);
    void step(const op::ExpectPaintedCount& s, const Statement& st, Context ctx);
    void step(const op::Sleep& s, const Statement& st, Context ctx);

    // file_steps.cpp
    void step(const op::Cwd& s, const Statement& st, Context ctx);
    void step(const op::WriteFile& s, const Statement& st, Context ctx);
    void step(const op::ExpectFile& s, const Statement& st, Context ctx);
    void step(const op::ExpectBytes& s, const Statement& st, Context ctx);
    void step(const op::ExpectFileSize& s, const Statement& st, Context ctx);
    void step(const op::ExpectFileText& s, const Statement& st, Context ctx);
    void step(const op::ExpectNoFile& s, const Statement& st, Context ctx);
    // The file's bytes, or nothing when it cannot be read (reported as a failure).
    std::optional<std::vector<std::uint8_t>> fileOf(const Statement& st, const std::string& path);

    // Reports.
    void pass() { ++result_.passed; }
    void fail(const Statement& st, const std::string& expected, const std::string& actual);
    void failAction(const Statement& st, const std::string& why);

    const Script& script_;
    const RunOptions& options_;
    RunResult result_;
    bool started_ = false;
    std::size_t nextMessage_ = 0;
    std::size_t nextFileDialog_ = 0;
    std::size_t nextRequest_ = 0;  // in the simulated rack's log of requests
    int beepsSeen_ = 0;
    int changesSeen_ = 0;           // of the headless backend's changes, at the last pump
    int unchangedPumps_ = 0;        // in a row since then, with no on-pump block waiting
    std::vector<int> answerLines_;  // every queued answer, in order; the unused ones are last
    std::vector<int> fileLines_;
    struct Block {
        const Statement* st;
        bool ran = false;
    };
    std::vector<std::shared_ptr<Block>> blocks_;
    bool portsChanged_[comm::portCount] = {};
    bool simChanged_ = false;
    bool clockChanged_ = false;
};

}  // namespace scenario
