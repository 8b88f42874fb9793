// The options of the channels with a line of their own: --channel gives a channel its line,
// --send-every and --sd add to a channel so given, before or after it on the command line. A
// bad value ends the program with its message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/sim.h"
#include "sim/tool/channel_engine.h"
#include "sim/tool/option_values.h"
#include "sim/tool/sim_options.h"

namespace sim_tool {

// What --send-every or --sd says of a channel, kept until every --channel is known.
struct ChannelExtra {
    std::string option;
    ChannelKey key;
    std::optional<PeriodicFrame> periodic;  // --send-every
    std::string area;                       // --sd: "SD1" .. "SD4"
    std::vector<std::uint8_t> values;
};

// --channel SLOT:SIDE:PATH.
ChannelSetup channelSetupOf(std::string_view option, std::string_view value);
// --send-every SLOT:SIDE:FRAME:MS: FRAME a number 0..63 or a name, MS 1..3,600,000.
ChannelExtra periodicFrameOf(std::string_view option, std::string_view value);
// --sd SLOT:SIDE:SDn=V,V,...: n 1..4, 1 to 255 values 0..255 in decimal or 0x hex.
ChannelExtra areaValuesOf(std::string_view option, std::string_view value);

// Once all options are read: every channel given once, its PATH its own (no other channel's,
// not the --link's) and, like the --link's, no file but a symbolic link; each extra given to its
// channel; no --rx-frames traffic on a channel whose line brings what it receives.
void settleChannels(SimOptions& options, std::vector<ChannelExtra> extras, const sim::ModuleRack& rack);

}  // namespace sim_tool
