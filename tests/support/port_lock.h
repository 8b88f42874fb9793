// The serial port's lock file as the serial library keeps it ("LCK..pts_3" for /dev/pts/3, in the
// first of the folders it may use, beginning with the holder's process id), and vornlink started
// with its standard output into a pipe that nobody reads.
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"

extern char** environ;

namespace testing_support {

// The lock file of the device that holds the process's id; waits up to 10 s for it ("" then).
inline std::string lockFileOf(const std::string& device, pid_t pid) {
    std::string name = "LCK.." + device.substr(std::string("/dev/").size());
    std::replace(name.begin(), name.end(), '/', '_');
    for (int waited = 0; waited < 10'000; waited += 10) {
        for (const char* folder : {"/var/lock", "/run/lock", "/tmp", "/var/tmp"}) {
            const std::string path = std::string(folder) + "/" + name;
            if (fileText(path).rfind(std::to_string(pid) + "\n", 0) == 0) return path;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
}

// Whether a lock file of the device is there, whoever holds it.
inline bool anyLockFileOf(const std::string& device) {
    std::string name = "LCK.." + device.substr(std::string("/dev/").size());
    std::replace(name.begin(), name.end(), '/', '_');
    for (const char* folder : {"/var/lock", "/run/lock", "/tmp", "/var/tmp"})
        if (std::filesystem::exists(std::string(folder) + "/" + name)) return true;
    return false;
}

// vornlink started with its standard output into a pipe that nobody reads any more (as after
// `| head -c1`) and its standard error into vornlink.err; -1 when it could not start.
inline pid_t startVornlinkIntoClosedPipe(std::vector<std::string> args) {
    args.insert(args.begin(), VORNLINK_BIN);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "vornlink.err", O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, VORNLINK_BIN, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    ::close(fds[1]);
    return rc == 0 ? pid : -1;
}

}  // namespace testing_support

#endif
