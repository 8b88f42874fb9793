// vornlink run in the test's own process (its in-process "sim" port is then the test's rack) or
// as the real executable, with what it printed and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/vornlink.h"
#include "platform/ui/headless/headless.h"

namespace testing_support {

struct VornlinkResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string contentsOf(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    std::fclose(f);
    return text;
}

// The console run leaves no backend behind; the headless one of the tests comes back.
inline VornlinkResult vornlinkInProcess(std::vector<std::string> args) {
    args.insert(args.begin(), "vornlink");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    VornlinkResult r;
    r.status = vorn::cli::runVornlink(args, vorn::cli::Streams{out, err, false});
    r.out = contentsOf(out);
    r.err = contentsOf(err);
    ui::setBackend(&ui::headless());
    return r;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The executable in the current directory, its output into files there.
inline VornlinkResult vornlinkProcess(const std::string& arguments) {
    const std::string command = std::string(VORNLINK_BIN) + " " + arguments + " >vornlink.out 2>vornlink.err";
    const int st = std::system(command.c_str());
    VornlinkResult r;
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = fileText("vornlink.out");
    r.err = fileText("vornlink.err");
    return r;
}

}  // namespace testing_support
