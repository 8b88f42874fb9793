/*
 * Joins a channel's engine to its pseudo-terminal. pass and readLine give the engine time or
 * bytes, and both end in afterEngine, which prints events, writes the due output and updates the
 * shown line speed. Reading and writing share one descriptor, held from construction until the
 * destructor closes the line.
 */
#include "sim/tool/channel_port.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace sim_tool {

// The engine works on the rack's own channel state and clock_ is a reference, so rack and clock
// must outlive the port.
ChannelPort::ChannelPort(sim::ModuleRack& rack, ChannelSetup setup, bool trace, const LocalClock& clock)
    : name_(channelName(setup.key.slot, setup.key.side)),
      line_(openPseudoTerminal(setup.linkPath)),
      engine_(rack.slot(setup.key.slot).channels[static_cast<std::size_t>(setup.key.side)], rack.pacing(),
              std::move(setup.periodic), std::move(setup.areas)),
      trace_(trace),
      clock_(clock) {}

ChannelPort::~ChannelPort() { closeLine(line_); }

void ChannelPort::pass(sim::TimePoint now) {
    engine_.advance(now);
    afterEngine(now);
}

void ChannelPort::readLine(sim::TimePoint now) {
    std::uint8_t buffer[4096];
    const ssize_t n = ::read(line_.fd, buffer, sizeof buffer);
    if (n <= 0) return;
    engine_.receive(std::span(buffer, static_cast<std::size_t>(n)), now);
    afterEngine(now);
}

// Prints the events, writes the bytes that have gone out (a line does not wait for its reader:
// what the device's side cannot take is lost) and shows the serial rate on the terminal.
void ChannelPort::afterEngine(sim::TimePoint now) {
    // The events are taken even without trace, so that they do not pile up in the engine.
    for (const ChannelEvent& e : engine_.takeEvents()) {
        if (!trace_) continue;
        std::printf("%s\n", traceLine(clock_.text(e.at), name_, e).c_str());
        std::fflush(stdout);
    }
    std::vector<std::uint8_t> bytes;
    for (const TimedByte& b : engine_.takeOutput(now)) bytes.push_back(b.byte);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(line_.fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    // Whatever the loop left is counted and not kept for later: 10 bytes of which 6 were taken add
    // 4.
    lost_ += bytes.size() - done;
    // speedShown_ starts empty and so differs from any rate, which makes the first call set the
    // speed.
    if (speedShown_ != engine_.serial().baud) {
        speedShown_ = engine_.serial().baud;
        setTerminalSpeed(line_, *speedShown_);
    }
}

void ChannelPort::reportLosses() const {
    const auto report = [this](std::uint64_t n, const char* what) {
        if (n > 0)
            std::fprintf(stderr, "vorn-sim: channel %s: %llu %s\n", name_.c_str(),
                         static_cast<unsigned long long>(n), what);
    };
    report(engine_.droppedReceived(), "received bytes dropped (no monitor took them)");
    report(engine_.framesNotSent(), "frames not sent (the line was busy)");
    report(lost_, "sent bytes lost (the device's side did not take them)");
}

}  // namespace sim_tool
