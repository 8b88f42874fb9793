// Reading and writing whole files, and running code in a child process whose files cannot
// grow past a size, for tests of failed writes (tests run as root, so permissions do not
// stop a write).
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first n bytes of a file (fewer when it is shorter).
inline std::vector<std::uint8_t> firstBytes(const std::string& path, std::size_t n) {
    std::vector<std::uint8_t> bytes = readBytes(path);
    if (bytes.size() > n) bytes.resize(n);
    return bytes;
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs body in a forked child in which a write past limit bytes of any file fails (EFBIG,
// with SIGXFSZ ignored), and returns the text body produced there, or "child failed" when the
// child did not end normally. The child's state changes are lost with it.
inline std::string runWithFileSizeLimit(rlim_t limit, const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{limit, limit};
        std::string report = setrlimit(RLIMIT_FSIZE, &lim) == 0 ? body() : "setrlimit failed";
        const char* p = report.data();
        std::size_t left = report.size();
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
    return report;
}

}  // namespace testing_support
