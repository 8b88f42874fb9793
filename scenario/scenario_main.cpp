// vornedit-scenario SCRIPT: the editor run headless by a text script (tests/scenarios/README.md).
// Exit status 0 when every expectation held, 1 when one failed or a script error stopped the run,
// 2 when the script cannot be read (no regular file, larger than 1 MiB) or parsed, or has nothing
// to run.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "scenario/script_parser.h"
#include "scenario/script_runner.h"

namespace {

// A script is a short text: the longest of the suite's is 6 KB.
constexpr std::uintmax_t maxScriptBytes = 1024 * 1024;

// Why the file is no script to read (a folder, a device such as /dev/zero, a FIFO, a file
// larger than a script can be); empty when it may be read or is not there (the open says so).
std::string unreadable(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (!std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) return "it is no regular file";
    if (std::filesystem::file_size(path, ec) > maxScriptBytes) return "it is larger than 1 MiB";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vornedit-scenario SCRIPT\n";
        return 2;
    }
    const std::filesystem::path path = std::filesystem::absolute(argv[1]);
    std::ifstream in;
    if (const std::string why = unreadable(path); !why.empty()) {
        std::cerr << argv[1] << ": cannot read the script: " << why << "\n";
        return 2;
    }
    in.open(path, std::ios::binary);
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
    if (script.statements.empty()) {
        std::cerr << argv[1] << ": the script has nothing to run\n";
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
