#include "sim/tool/serve.h"

#include <poll.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "sim/tool/fail.h"
#include "sim/tool/stop_signals.h"

namespace sim_tool {
namespace {

// Writes the stream's due bytes, at most a chunk at a time (the rest is due at the next pass);
// true when the device wants to be waited for (unpaced and full), so that an unpaced stream
// never spins. Unpaced, what the device did not take is written again at the next pass.
bool writeStream(int fd, Stream& stream, sim::Clock::duration charTime) {
    if (stream.done()) return false;
    std::uint8_t chunk[4096];
    const std::size_t n = std::min(stream.due(sim::Clock::now(), charTime), sizeof chunk);
    if (n == 0) return false;
    for (std::size_t k = 0; k < n; ++k) chunk[k] = stream.byteAt(stream.sent + k);
    const ssize_t w = ::write(fd, chunk, n);
    const std::size_t written = w > 0 ? static_cast<std::size_t>(w) : 0;
    const bool paced = charTime != sim::Clock::duration::zero();
    stream.sent += paced ? n : written;
    stream.forgetSent();
    if (!paced) return written < n;
    stream.lost += n - written;
    return false;
}

// Writes everything, waiting for the device when it cannot take more yet.
bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EAGAIN) {
            pollfd out{fd, POLLOUT, 0};
            timespec wait{0, 100'000'000};
            ::ppoll(&out, 1, &wait, &waitMask);
            if (stopRequested) return false;
            continue;
        }
        return false;
    }
    return true;
}

timespec timespecOf(sim::Clock::duration d) {
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(d, sim::Clock::duration::zero()));
    return {static_cast<time_t>(ns.count() / 1'000'000'000), static_cast<long>(ns.count() % 1'000'000'000)};
}

}  // namespace

void serve(sim::ModuleRack& rack, int fd, SimOptions& options) {
    Stream& stream = options.stream;
    // A paced line's characters leave when they are due, not up to the kernel's default timer
    // slack (50 us) later: the last character of every answer would otherwise arrive late and
    // the benchmarks measure the simulator's lateness as the editor's.
#ifdef __linux__
    if (rack.pacing()) ::prctl(PR_SET_TIMERSLACK, 1UL);
#endif
    // Ten bits a character at the line rate, when paced.
    const auto charTime = rack.pacing() ? std::chrono::duration_cast<sim::Clock::duration>(
                                              std::chrono::nanoseconds(10'000'000'000LL / rack.lineRate()))
                                        : sim::Clock::duration::zero();
    stream.start = sim::Clock::now();
    std::uint8_t buffer[4096];
    while (!stopRequested) {
        for (ReceivedFrames& r : options.receivedFrames) r.topUp();
        sim::TimePoint now = sim::Clock::now();
        const std::size_t due = rack.read(buffer, sizeof buffer, now);
        if (due > 0 && !writeAll(fd, buffer, due)) break;
        const bool streamBlocked = writeStream(fd, stream, charTime);
        // Sleep until the next answer or stream byte is due, a byte comes in, or a stop signal.
        timespec wait{0, 200'000'000};
        std::optional<sim::TimePoint> next = rack.nextByteAt();
        if (!stream.done() && !streamBlocked) {
            const sim::TimePoint streamAt =
                charTime == sim::Clock::duration::zero() ? now : stream.nextAt(charTime);
            next = next ? std::min(*next, streamAt) : streamAt;
        }
        if (next) wait = timespecOf(*next - sim::Clock::now());
        pollfd in{fd, static_cast<short>(POLLIN | (streamBlocked ? POLLOUT : 0)), 0};
        const int r = ::ppoll(&in, 1, &wait, &waitMask);
        if (r < 0 && errno != EINTR) fail(std::string("poll: ") + std::strerror(errno));
        if (r <= 0) continue;
        if (in.revents & POLLIN) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            now = sim::Clock::now();
            if (n > 0) rack.receive(std::span(buffer, static_cast<std::size_t>(n)), now);
        } else if (in.revents & (POLLHUP | POLLERR)) {
            // A device that has gone away: wait a little instead of spinning on it.
            timespec pause{0, 50'000'000};
            ::ppoll(nullptr, 0, &pause, &waitMask);
        }
    }
}

}  // namespace sim_tool
