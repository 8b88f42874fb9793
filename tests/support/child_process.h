// Children of a test that die with it. A test killed at its time limit skips every destructor,
// so a vorn-sim, a vornlink or an Xvfb it started would run on; a child started here asks the
// kernel to end it when the test process ends, whatever the way out (Linux; elsewhere the
// destructors and waits of the fixtures are the only guard).
#pragma once

#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <string>
#include <vector>

namespace testing_support {

// What the child's standard output and error are: a descriptor of the test's, a file made
// anew, or the test's own (-1 and empty); the descriptors to close in the child.
struct ChildFiles {
    int outFd = -1;
    std::string outPath;
    std::string errPath;
    std::vector<int> closed;
};

namespace detail {

inline void redirect(int target, int fd, const std::string& path) {
    if (fd >= 0) ::dup2(fd, target);
    if (path.empty()) return;
    const int opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (opened >= 0) ::dup2(opened, target);
}

}  // namespace detail

// Starts program (searched on PATH when it has no slash) with argv; its pid, or -1.
inline pid_t spawnWatched(const char* program, const std::vector<std::string>& args,
                          const ChildFiles& files = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    [[maybe_unused]] const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
#ifdef __linux__
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);  // the test ended before the request took hold
#endif
    detail::redirect(STDOUT_FILENO, files.outFd, files.outPath);
    detail::redirect(STDERR_FILENO, -1, files.errPath);
    for (const int fd : files.closed) ::close(fd);
    ::execvp(program, argv.data());
    ::_exit(127);
}

}  // namespace testing_support

#endif
