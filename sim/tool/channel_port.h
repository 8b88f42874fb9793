// A channel line served on a pseudo-terminal of its own: what the outside device's program
// writes there goes to the channel's engine, what the engine sends is written there when its
// time has come, and with --trace the engine's events are printed as they happen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sim/sim.h"
#include "sim/tool/channel_engine.h"
#include "sim/tool/channel_trace.h"
#include "sim/tool/sim_line.h"
#include "sim/tool/sim_options.h"

namespace sim_tool {

class ChannelPort {
public:
    // Opens the pseudo-terminal and its link; a failure ends the program with its message.
    ChannelPort(sim::ModuleRack& rack, ChannelSetup setup, bool trace, const LocalClock& clock);
    ~ChannelPort();
    ChannelPort(const ChannelPort&) = delete;
    ChannelPort& operator=(const ChannelPort&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return line_.path; }
    int fd() const { return line_.fd; }
    bool wantsInput() const { return engine_.wantsInput(); }
    std::optional<sim::TimePoint> nextDue() const { return engine_.nextDue(); }

    // The engine's work due by now; what has gone out by now is written.
    void pass(sim::TimePoint now);
    // What the device wrote, read at now.
    void readLine(sim::TimePoint now);
    // At exit: what was dropped or lost, on standard error.
    void reportLosses() const;

private:
    void afterEngine(sim::TimePoint now);

    std::string name_;
    SimLine line_;
    ChannelEngine engine_;
    bool trace_;
    const LocalClock& clock_;
    std::optional<int> speedShown_;
    std::uint64_t lost_ = 0;  // bytes the device's side could not take
};

}  // namespace sim_tool
