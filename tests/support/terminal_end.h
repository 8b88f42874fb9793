// The other end of a pseudo-terminal that a program serves (vorn-sim's channel line): a test
// opens it by its path as the outside device's program would, writes bytes and reads what comes,
// each with a time limit. Bytes cross a pseudo-terminal asynchronously, so a read collects until
// it has what it waits for.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#ifdef _WIN32

namespace testing_support {

// Windows has no pseudo-terminals: a test that needs one skips there first.
class TerminalEnd {
public:
    explicit TerminalEnd(const std::string&) {}
    bool ok() const { return false; }
    bool write(const std::vector<std::uint8_t>&) const { return false; }
    std::vector<std::uint8_t> read(std::size_t, int = 5000) const { return {}; }
};

}  // namespace testing_support

#else

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

class TerminalEnd {
public:
    explicit TerminalEnd(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
    ~TerminalEnd() {
        if (fd_ >= 0) ::close(fd_);
    }
    TerminalEnd(const TerminalEnd&) = delete;
    TerminalEnd& operator=(const TerminalEnd&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Writes all the bytes, waiting at most 5 s for room; true when all went.
    bool write(const std::vector<std::uint8_t>& bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 5000) <= 0) return false;
        }
        return true;
    }
    // What comes, until count bytes have or quietMs have passed without one.
    std::vector<std::uint8_t> read(std::size_t count, int quietMs = 5000) const {
        std::vector<std::uint8_t> got;
        while (got.size() < count) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0) break;
            std::uint8_t chunk[256];
            const ssize_t n = ::read(fd_, chunk, std::min(sizeof chunk, count - got.size()));
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) break;
            got.insert(got.end(), chunk, chunk + n);
        }
        return got;
    }

private:
    int fd_;
};

}  // namespace testing_support

#endif
