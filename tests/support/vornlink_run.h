// vornlink run in the test's own process (its in-process "sim" port is then the test's rack) or
// as the real executable, with what it printed and its exit status.
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/vornlink.h"
#include "platform/ui/headless/headless.h"
#include "support/child_process.h"
#include "support/files.h"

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

// vornlink on the streams given (the caller reads and closes them); args without the program's
// name. The console run leaves no backend behind; the headless one of the tests comes back.
inline int vornlinkOn(std::vector<std::string> args, const vorn::cli::Streams& streams) {
    args.insert(args.begin(), "vornlink");
    const int status = vorn::cli::runVornlink(args, streams);
    ui::setBackend(&ui::headless());
    return status;
}

// With terminal, vornlink takes its standard output for a terminal.
inline VornlinkResult vornlinkInProcess(std::vector<std::string> args, bool terminal = false) {
    std::FILE* out = testing_support::scratchFile();
    std::FILE* err = testing_support::scratchFile();
    VornlinkResult r;
    r.status = vornlinkOn(std::move(args), vorn::cli::Streams{out, err, false, terminal});
    r.out = contentsOf(out);
    r.err = contentsOf(err);
    return r;
}

// The exit status of a command that std::system ran (-1 when it did not exit normally).
inline int commandExitStatus(int systemResult) {
#ifdef _WIN32
    return systemResult;  // cmd's, which is the program's
#else
    return WIFEXITED(systemResult) ? WEXITSTATUS(systemResult) : -1;
#endif
}

// Runs the command line in the shell; on Windows that is cmd, which takes the line without its
// outer quotes: quoted once more, a quoted program path in it keeps its own.
inline int runCommand(const std::string& command) {
#ifdef _WIN32
    return commandExitStatus(std::system(("\"" + command + "\"").c_str()));
#else
    // Through a shell that becomes the command, so that the command dies with the test.
    const pid_t pid = spawnWatched("/bin/sh", {"sh", "-c", "exec " + command});
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return commandExitStatus(status);
#endif
}

// What the program printed as text: on Windows its line ends are "\r\n", here "\n" again.
inline std::string printedText(std::string text) {
#ifdef _WIN32
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
#endif
    return text;
}

// The executable in the current directory, its output into files there; out and err as text.
inline VornlinkResult vornlinkProcess(const std::string& arguments) {
    const std::string program = "\"" + std::filesystem::path(VORNLINK_BIN).make_preferred().string() + "\"";
    VornlinkResult r;
    r.status = runCommand(program + " " + arguments + " >vornlink.out 2>vornlink.err");
    r.out = printedText(fileText("vornlink.out"));
    r.err = printedText(fileText("vornlink.err"));
    return r;
}

#ifndef _WIN32
// vornlink started in the background, its output into vornlink.out and vornlink.err.
inline pid_t startVornlink(std::vector<std::string> args) {
    args.insert(args.begin(), VORNLINK_BIN);
    return spawnWatched(VORNLINK_BIN, args, ChildFiles{-1, "vornlink.out", "vornlink.err", {}});
}

// The exit status of the child, waiting at most 20 s (-1 when it did not exit normally).
inline int exitStatusOf(pid_t pid) {
    for (int waited = 0; waited < 20'000; waited += 10) {
        int st = 0;
        if (::waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

#endif

}  // namespace testing_support
