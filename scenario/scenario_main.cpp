// vornedit-scenario SCRIPT: the editor run headless by a text script (tests/scenarios/README.md).
// Exit status 0 when every expectation held, 1 when one failed or a script error stopped the run,
// 2 when the script cannot be read or parsed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/app.h"
#include "scenario/script_parser.h"
#include "scenario/script_runner.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vornedit-scenario SCRIPT\n";
        return 2;
    }
    const std::filesystem::path path = std::filesystem::absolute(argv[1]);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read the script\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();

    scenario::Script script;
    try {
        script = scenario::parseScript(text.str(), path.stem().string());
    } catch (const scenario::ParseError& e) {
        std::cerr << argv[1] << ":" << e.line << ": " << e.what() << "\n";
        return 2;
    }
    scenario::RunOptions options;
    options.displayName = argv[1];
    options.scriptFolder = path.parent_path();
    options.startProgram = [] { return vorn::createApplicationWindow(); };
    options.forgetProgramState = vorn::resetProgramState;
    options.out = &std::cout;
    return scenario::runScript(script, options).ok() ? 0 : 1;
}
