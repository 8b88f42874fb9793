// The state of one scenario run, shared by the statement groups (actions, window checks, file
// steps). Only the scenario's own sources include this header.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/headless/headless.h"
#include "scenario/script_runner.h"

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
    void execAction(const Statement& st, Context ctx);
    void start(const Statement& st);
    void registerDialogBlock(const Statement& st);
    void registerPumpBlock(const Statement& st);
    void registerFileDialogBlock(const Statement& st);
    void fileDialogStep(const Statement& st, ui::ScriptedFileDialog& dialog);
    void deliverPosted();
    void checkUnused();
    ui::Window* target(const Statement& st, Context ctx);

    // window_checks.cpp
    void execWindowCheck(const Statement& st, Context ctx);
    void checkMessage(const Statement& st);
    void checkNoMessage(const Statement& st);
    void checkFileDialog(const Statement& st);
    void checkBeep(const Statement& st, bool expected);
    void checkMenu(const Statement& st, ui::Window& w);
    void checkPopup(const Statement& st, ui::Window& w);
    void checkStatus(const Statement& st);
    void checkControl(const Statement& st, ui::Window& w);

    // sim_steps.cpp
    void execSimStep(const Statement& st);
    void execSimCheck(const Statement& st);
    void checkRequests(const Statement& st, std::size_t count);
    void checkNoRequest(const Statement& st);
    void checkSimLibrary(const Statement& st);

    // monitor_steps.cpp
    void execMonitorStep(const Statement& st, Context ctx);

    // file_steps.cpp
    void execFileStep(const Statement& st);
    void changeDirectory(const Statement& st);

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
    std::vector<int> answerLines_;  // every queued answer, in order; the unused ones are last
    std::vector<int> fileLines_;
    struct Block {
        const Statement* st;
        bool ran = false;
    };
    std::vector<std::shared_ptr<Block>> blocks_;
    bool portsChanged_[4] = {};
    bool simChanged_ = false;
    bool clockChanged_ = false;
};

}  // namespace scenario
