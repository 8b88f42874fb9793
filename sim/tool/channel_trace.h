// The trace lines of a channel: "HH:MM:SS.uuuuuu channel S:SIDE rx #N NAME VERDICT" and the
// others of --trace, the time the local clock's.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "sim/sim.h"
#include "sim/tool/channel_engine.h"

namespace sim_tool {

// "0:232", "11:422": a channel as the options and the trace name it (side index 0 or 1).
std::string channelName(int slot, int side);
// A frame's name with the bytes outside 0x20..0x7E as \xHH.
std::string shownName(std::string_view name);
// What follows "channel S:SIDE ": "rx #0 SCALE_RX ok", "tx #1 ANSWER ok response 0.260 ms",
// "rx #0 SCALE_RX bad: not answered", "rx unknown 3 bytes", "rx incomplete #0 SCALE_RX 4 bytes",
// "stopped: 9 bytes dropped", or a note's text.
std::string eventText(const ChannelEvent& e);
// The whole line, given the event's time as the clock shows it.
std::string traceLine(std::string_view clock, std::string_view channel, const ChannelEvent& e);

// The local clock's time of a moment of the steady clock, "HH:MM:SS.uuuuuu": the two clocks'
// difference is taken once, so that the lines' times keep the steady clock's order and spacing.
class LocalClock {
public:
    LocalClock();
    std::string text(sim::TimePoint t) const;

private:
    std::chrono::system_clock::duration offset_;
};

}  // namespace sim_tool
