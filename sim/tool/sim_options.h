// What vorn-sim is told on its command line: the rack's modules, faults and traffic go straight
// into the rack; the line, the trace and the transmit line's stream are kept here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "frames/array_values.h"
#include "sim/sim.h"
#include "sim/tool/channel_engine.h"
#include "sim/tool/frame_traffic.h"
#include "sim/tool/option_values.h"

namespace sim_tool {

// The module's transmit line: a counter or frame traffic without end, or a file once. With
// pacing each byte is due 10 bits after the one before, on absolute deadlines from the start;
// what the device cannot take when it is due is lost, as a line does not wait for its reader.
struct Stream {
    bool counter = false;
    std::optional<FrameTraffic> frames;
    std::vector<std::uint8_t> file;
    std::size_t sent = 0;  // bytes due so far (written or lost)
    std::uint64_t lost = 0;
    sim::TimePoint start{};

    bool endless() const { return counter || frames; }
    bool done() const { return !endless() && sent >= file.size(); }
    std::uint8_t byteAt(std::size_t k) {
        if (frames) return frames->byteAt(k);
        return counter ? static_cast<std::uint8_t>(k) : file[k];
    }
    // The bytes before sent are never asked for again.
    void forgetSent() {
        if (frames) frames->forgetBefore(sent);
    }
    // Bytes due by now, counted from sent; unpaced, the rest of a file and no end of an endless
    // stream (the writer takes a chunk at a time).
    std::size_t due(sim::TimePoint now, sim::Clock::duration charTime) const {
        const std::size_t room = endless() ? std::numeric_limits<std::size_t>::max() : file.size() - sent;
        if (charTime == sim::Clock::duration::zero()) return room;
        const auto total = static_cast<std::size_t>((now - start) / charTime);
        return total > sent ? std::min(total - sent, room) : 0;
    }
    sim::TimePoint nextAt(sim::Clock::duration charTime) const {
        return start + charTime * static_cast<long long>(sent + 1);
    }
};

// A channel that receives frame traffic without end: its queue is kept this full.
struct ReceivedFrames {
    std::deque<std::uint8_t>* queue;
    FrameTraffic traffic;
    static constexpr std::size_t level = 4096;
    void topUp() {
        while (queue->size() < level) traffic.appendNext(*queue);
    }
};

// A channel with a line of its own (--channel), its periodic frames (--send-every) and the
// initial values of its SD areas (--sd).
struct ChannelSetup {
    ChannelKey key;
    std::string linkPath;
    std::vector<PeriodicFrame> periodic;
    vorn::frames::AreaValues areas;
};

struct SimOptions {
    std::string linkPath;    // --link
    std::string devicePath;  // --device
    std::optional<long> baud;
    bool trace = false;
    Stream stream;
    std::vector<ReceivedFrames> receivedFrames;
    std::vector<ChannelSetup> channels;
};

// Reads the options into the rack and the result; nothing after --help has printed the usage.
// A bad option ends the program with its message.
std::optional<SimOptions> readOptions(int argc, char** argv, sim::ModuleRack& rack);

}  // namespace sim_tool
