// Runs a parsed scenario against the program on the headless backend.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "scenario/script_parser.h"

namespace ui {
class Window;
}

namespace scenario {

struct RunOptions {
    std::string displayName;             // how failures name the script ("first_start.scn")
    std::filesystem::path scriptFolder;  // base of relative cwd paths
    // What `start` runs: creates the program's main window (nullptr when that fails).
    std::function<ui::Window*()> startProgram;
    // What a new process would start from, before a second start: the program-wide variables
    // that the program's own start-up does not set again.
    std::function<void()> forgetProgramState;
    std::ostream* out = nullptr;  // failures and the closing line
};

struct RunResult {
    int passed = 0;
    int failed = 0;
    bool aborted = false;  // a script error stopped the run
    bool ok() const { return failed == 0 && !aborted; }
};

// Installs and resets the headless backend, runs every statement in a fresh temporary
// directory (unless the script changes into one with cwd), reports each failure with its line
// and ends with the line "scenario NAME: P passed, F failed".
RunResult runScript(const Script& script, const RunOptions& options);

}  // namespace scenario
