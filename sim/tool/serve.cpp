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
#include <optional>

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

// The kernel lets a poll's time-out run late by a thousandth of its length (a millisecond on a
// wait of a second), whatever the timer slack: a long wait ends that much early instead, and the
// pass after it waits the short rest, which ends on time. So a periodic frame after a quiet
// second starts when it is due, not a millisecond later.
sim::Clock::duration earlyWake(sim::Clock::duration left) {
    constexpr sim::Clock::duration exactBelow = std::chrono::milliseconds(1);
    return left > exactBelow ? left - left / 500 : left;
}

timespec timespecOf(sim::Clock::duration d) {
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(d, sim::Clock::duration::zero()));
    return {static_cast<time_t>(ns.count() / 1'000'000'000), static_cast<long>(ns.count() % 1'000'000'000)};
}

// When the next thing is due: an answer byte, a stream byte, a channel's work; nothing while
// only input can bring more.
std::optional<sim::TimePoint> nextDue(const sim::ModuleRack& rack, const Stream& stream, bool streamBlocked,
                                      sim::Clock::duration charTime, sim::TimePoint now,
                                      const std::vector<std::unique_ptr<ChannelPort>>& channels) {
    std::optional<sim::TimePoint> next = rack.nextByteAt();
    const auto consider = [&next](std::optional<sim::TimePoint> t) {
        if (t) next = next ? std::min(*next, *t) : *t;
    };
    if (!stream.done() && !streamBlocked)
        consider(charTime == sim::Clock::duration::zero() ? now : stream.nextAt(charTime));
    for (const auto& c : channels) consider(c->nextDue());
    return next;
}

}  // namespace

void serve(sim::ModuleRack& rack, int fd, SimOptions& options,
           std::vector<std::unique_ptr<ChannelPort>>& channels) {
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
    std::vector<pollfd> fds;
    while (!stopRequested) {
        for (ReceivedFrames& r : options.receivedFrames) r.topUp();
        sim::TimePoint now = sim::Clock::now();
        const std::size_t due = rack.read(buffer, sizeof buffer, now);
        if (due > 0 && !writeAll(fd, buffer, due)) break;
        const bool streamBlocked = writeStream(fd, stream, charTime);
        // After the rack's requests: a Write or a Run/Stop takes effect on the channels at once.
        for (const auto& c : channels) c->pass(now);
        // Sleep until the next thing is due, a byte comes in, or a stop signal; without anything
        // due, until a byte or a signal comes.
        const std::optional<sim::TimePoint> next =
            nextDue(rack, stream, streamBlocked, charTime, now, channels);
        timespec wait{};
        if (next) wait = timespecOf(earlyWake(*next - sim::Clock::now()));
        fds.assign(1, pollfd{fd, static_cast<short>(POLLIN | (streamBlocked ? POLLOUT : 0)), 0});
        for (const auto& c : channels)
            fds.push_back(pollfd{c->fd(), static_cast<short>(c->wantsInput() ? POLLIN : 0), 0});
        const int r = ::ppoll(fds.data(), fds.size(), next ? &wait : nullptr, &waitMask);
        if (r < 0 && errno != EINTR) fail(std::string("poll: ") + std::strerror(errno));
        if (r <= 0) continue;
        now = sim::Clock::now();
        for (std::size_t k = 0; k < channels.size(); ++k)
            if (fds[k + 1].revents & POLLIN) channels[k]->readLine(now);
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            now = sim::Clock::now();
            // What has arrived on the channels by now is theirs before the rack takes the request
            // (a monitor poll, a Write, Run or Stop).
            for (const auto& c : channels) c->pass(now);
            if (n > 0) rack.receive(std::span(buffer, static_cast<std::size_t>(n)), now);
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // A device that has gone away: wait a little instead of spinning on it.
            timespec pause{0, 50'000'000};
            ::ppoll(nullptr, 0, &pause, &waitMask);
        }
    }
}

}  // namespace sim_tool
