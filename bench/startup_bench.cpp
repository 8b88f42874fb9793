// The editor's start-up beside a minimal Qt Widgets program with one dialog (startup_reference)
// on the same Qt: from the start of the process to its first window mapped on an X server of
// the bench's own (Xvfb), and the resident memory then; pairs taken in turn, the bench and its
// children on one core, the median of each. Printed: both, and the editor's against the
// reference (goal: at most 1.1).
#include <X11/Xlib.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "x11/x_server.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double ms = -1;
    double rssMiB = 0;
};

double residentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long kib = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> kib) return static_cast<double>(kib) / 1024.0;
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// Starts the program and waits (at most 20 s) for a top-level window to be mapped.
Start measure(Display* x, const std::string& program) {
    while (XPending(x)) {
        XEvent skipped;
        XNextEvent(x, &skipped);
    }
    Start s;
    const auto t0 = Clock::now();
    const pid_t pid = testing_support::spawnWatched(
        program.c_str(), {program}, testing_support::ChildFiles{-1, "/dev/null", "/dev/null", {}});
    const int fd = ConnectionNumber(x);
    while (Clock::now() - t0 < std::chrono::seconds(20)) {
        if (!XPending(x)) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval wait{0, 10'000};
            select(fd + 1, &set, nullptr, nullptr, &wait);
            continue;
        }
        XEvent e;
        XNextEvent(x, &e);
        if (e.type != MapNotify || e.xmap.override_redirect) continue;
        s.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        s.rssMiB = residentMiB(pid);
        break;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 7;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(1, &one);
    sched_setaffinity(0, sizeof one, &one);
    testing_support::TempDir dir;
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    vorn::testing::XServer server;
    const std::string display = server.start();
    if (display.empty()) {
        std::printf("startup_bench: no X server: %s\n", server.why().c_str());
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return 1;
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    // One start of each first, so that both find the files they read in the page cache.
    measure(x, VORNEDIT_PATH);
    measure(x, STARTUP_REFERENCE_PATH);
    std::vector<double> editorMs, referenceMs, editorRss, referenceRss;
    for (int k = 0; k < pairs; ++k) {
        const Start e = measure(x, VORNEDIT_PATH);
        const Start r = measure(x, STARTUP_REFERENCE_PATH);
        if (e.ms < 0 || r.ms < 0) {
            std::printf("startup_bench: a window was not mapped within 20 s\n");
            return 1;
        }
        editorMs.push_back(e.ms);
        referenceMs.push_back(r.ms);
        editorRss.push_back(e.rssMiB);
        referenceRss.push_back(r.rssMiB);
    }
    const double e = median(editorMs), r = median(referenceMs);
    std::printf("start-up to the first window mapped, median of %d pairs on one core:\n", pairs);
    std::printf("vornedit           %6.1f ms  %6.1f MiB resident\n", e, median(editorRss));
    std::printf("minimal Qt program %6.1f ms  %6.1f MiB resident\n", r, median(referenceRss));
    std::printf("vornedit / minimal %6.2f (goal: at most 1.10)\n", e / r);
    XCloseDisplay(x);
    return 0;
}
