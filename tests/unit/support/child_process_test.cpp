// The children that tests start die with the test: a test process killed outright (as a time
// limit kills it) takes its vorn-sim or vornlink along.
#include "support/child_process.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace testing_support {
namespace {

// Whether the process is gone: no such process, or one that has ended and waits to be reaped.
bool gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    return !(stat >> pidText >> name >> state) || state == "Z" || state == "X";
}

TEST(ChildProcess, AChildEndsWithTheTestThatStartedIt) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The "test": starts a long sleep, tells its pid, and waits to be killed.
    const pid_t test = ::fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        const pid_t child = spawnWatched("sleep", {"sleep", "60"});
        ::write(fds[1], &child, sizeof child);
        ::pause();
        ::_exit(0);
    }
    ::close(fds[1]);
    pid_t child = -1;
    ASSERT_EQ(::read(fds[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    ::close(fds[0]);
    ASSERT_GT(child, 0);
    EXPECT_FALSE(gone(child));
    ::kill(test, SIGKILL);
    ::waitpid(test, nullptr, 0);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!gone(child) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(gone(child)) << "the sleep outlived its test";
    if (!gone(child)) ::kill(child, SIGKILL);
}

}  // namespace
}  // namespace testing_support
#endif
