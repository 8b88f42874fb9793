// A pseudo-terminal whose controlling side a test plays: it opens the pair, reads what the
// program wrote and waits for what it wrote itself to have crossed over. A pseudo-terminal hands
// bytes over asynchronously, so neither side may assume that one read returns all of a write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32

namespace testing_support {

// Windows has no pseudo-terminals: a test that needs one skips there (SKIP_ON_WINDOWS) before
// it uses this, which opens nothing.
class PtyPeer {
public:
    bool ok() const { return false; }
    void closePeer() {}
    bool write(std::string_view) const { return false; }
    std::vector<std::uint8_t> read(std::size_t) const { return {}; }
    bool queued(int) const { return false; }

    int peer = -1;
    int terminal = -1;
    std::string path;
};

}  // namespace testing_support

#else

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testing_support {

class PtyPeer {
public:
    PtyPeer() {
        char name[128];
        if (openpty(&peer, &terminal, name, nullptr, nullptr) == 0) path = name;
    }
    ~PtyPeer() {
        closePeer();
        if (terminal >= 0) ::close(terminal);
    }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    bool ok() const { return !path.empty(); }
    void closePeer() {
        if (peer >= 0) ::close(peer);
        peer = -1;
    }
    // Writes the bytes as the peer; true when all went.
    bool write(std::string_view bytes) const {
        return ::write(peer, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // What the peer receives, until count bytes have come or 5 s have passed without one.
    std::vector<std::uint8_t> read(std::size_t count) const {
        std::vector<std::uint8_t> got;
        while (got.size() < count) {
            pollfd p{peer, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) break;
            std::uint8_t chunk[64];
            const ssize_t n = ::read(peer, chunk, sizeof chunk);
            if (n <= 0) break;
            got.insert(got.end(), chunk, chunk + n);
        }
        return got;
    }
    // Waits until count bytes written by the peer wait in the terminal's input queue.
    bool queued(int count) const {
        for (int waited = 0; waited < 5000; waited += 5) {
            int n = 0;
            if (::ioctl(terminal, FIONREAD, &n) == 0 && n >= count) return true;
            ::usleep(5000);
        }
        return false;
    }

    int peer = -1;
    int terminal = -1;
    std::string path;  // the terminal's device
};

}  // namespace testing_support

#endif
