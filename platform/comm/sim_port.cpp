// The "sim" port: the module rack runs in-process. Bytes written go to the rack at once and its
// answers are read back; with pacing on they arrive when the line would have carried them. The
// bytes of the module's transmit line (ModuleRack::transmitOnLine) are read after them.
#include <algorithm>
#include <thread>

#include "platform/comm/port.h"
#include "platform/comm/sim_rack.h"
#include "sim/sim.h"

namespace comm {

sim::ModuleRack& simRack() {
    static sim::ModuleRack rack;
    return rack;
}

namespace detail {
namespace {

// A hang-up of the line (a test's fault): nothing goes out or comes in any more.
bool lineGone() { return simRack().faults.hangUp; }

class SimPort final : public Port {
public:
    bool apply(const Settings& s) override {
        simRack().setLineRate(s.baudRate);
        return true;
    }

    bool flush(Queue q) override {
        // The rack takes every byte as it is written, so the transmit queue is always empty.
        if (q == Queue::Receive) simRack().discardArrived(sim::Clock::now());
        return true;
    }

    int write(const std::uint8_t* bytes, int count) override {
        if (lineGone()) return 0;
        simRack().receive(std::span(bytes, static_cast<std::size_t>(count)), sim::Clock::now());
        return count;
    }

    int read(std::uint8_t* out, int max) override {
        if (lineGone()) return 0;
        return static_cast<int>(simRack().read(out, static_cast<std::size_t>(max), sim::Clock::now()));
    }

    int readUntil(std::uint8_t* out, int max, std::uint8_t last) override {
        if (lineGone()) return 0;
        const sim::TimePoint now = sim::Clock::now();
        int n = 0;
        while (n < max && simRack().read(out + n, 1, now) == 1)
            if (out[n++] == last) break;
        return n;
    }

    bool waitReadable(std::uint32_t timeoutMs) override {
        const sim::TimePoint deadline = sim::Clock::now() + std::chrono::milliseconds(timeoutMs);
        const auto next = simRack().nextByteAt();
        if (next && *next <= deadline) {
            std::this_thread::sleep_until(*next);
            return true;
        }
        // Nothing is on its way: a silent rack is waited for like a silent line.
        std::this_thread::sleep_until(deadline);
        return false;
    }

    bool takeIn() override {
        const auto next = simRack().nextByteAt();
        return next && *next <= sim::Clock::now();
    }

    // The rack's line can overrun the receive queue (a test says so); nothing else goes wrong.
    unsigned takeErrors() override { return simRack().takeLineOverrun() ? errorReceiveOverflow : 0; }
    bool gone() const override { return lineGone(); }
    bool setDtr(bool) override { return true; }
    void close() override {}
};

}  // namespace

std::unique_ptr<Port> openSimPort(int&) { return std::make_unique<SimPort>(); }

}  // namespace detail
}  // namespace comm
