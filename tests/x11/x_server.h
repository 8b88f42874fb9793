// An X server of the test's own: Xvfb on a display it chooses itself, reached only through its
// local socket, ended with the object.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/child_process.h"

extern char** environ;

namespace vorn::testing {

class XServer {
public:
    // How long the server may take to report its display.
    static constexpr int startLimitMs = 20'000;

    XServer() = default;
    ~XServer() { stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Starts Xvfb; the display name (":N") on success, otherwise an empty string and why().
    std::string start() {
        int fds[2];
        if (::pipe(fds) != 0) return failed(std::string("pipe: ") + std::strerror(errno));
        std::vector<std::string> args{"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                      "-nolisten", "tcp",        "-noreset",
                                      "-screen",   "0",          "1280x1024x24"};
        // The server's own chatter (font paths, extensions) is not the test's output.
        pid_ = testing_support::spawnWatched("Xvfb", args,
                                             testing_support::ChildFiles{-1, "", "/dev/null", {fds[0]}});
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            return failed(std::string("Xvfb cannot be started: ") + std::strerror(errno));
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && ::poll(&p, 1, startLimitMs) > 0) {
            char chunk[32];
            const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
            if (n <= 0) break;
            number.append(chunk, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            stop();
            return failed("Xvfb reported no display");
        }
        return ":" + number.substr(0, number.find('\n'));
    }

    const std::string& why() const { return why_; }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    std::string failed(std::string reason) {
        why_ = std::move(reason);
        return {};
    }

    pid_t pid_ = -1;
    std::string why_;
};

}  // namespace vorn::testing
