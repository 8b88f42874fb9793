/*
 * Parses the values of the channel options and then joins them into one setup per channel. The
 * parsers check only their own text, since a periodic frame or area values may come before the
 * channel they belong to. settleChannels therefore runs last, on the full lists: it checks the
 * channels against each other, the main link and the received-frames traffic, and only then hands
 * each extra to its channel. What they refuse ends the program through fail.
 */
#include "sim/tool/channel_options.h"

#include <sys/stat.h>

#include <algorithm>

#include "sim/tool/channel_trace.h"
#include "sim/tool/fail.h"

namespace sim_tool {
namespace {

constexpr int frameNumberMax = 63;
constexpr std::size_t frameNameMax = 15;  // the characters a frame name holds
constexpr long periodMsMax = 3'600'000;
constexpr std::size_t areaValuesMax = 255;

std::string text(std::string_view option, std::string_view what) {
    return std::string(option) + ": " + std::string(what);
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A value of --sd: decimal, or hexadecimal after 0x.
std::uint8_t areaValue(std::string_view option, std::string_view v) {
    // 0x1F gives 31; a bare 0x is too short for this branch and is refused as a decimal.
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
        return static_cast<std::uint8_t>(numberOption(option, v.substr(2), 0, 255, 16));
    return static_cast<std::uint8_t>(numberOption(option, v, 0, 255));
}

// lstat looks at the path itself, so a link passes whatever it points to, and so does a path that
// does not exist.
void refuseNonLink(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode))
        fail(path + " exists and is not a symbolic link");
}

// Returns the first setup with the key; the pointer goes into options.channels and holds only
// while that vector does not grow.
ChannelSetup* channelOf(SimOptions& options, ChannelKey key) {
    for (ChannelSetup& c : options.channels)
        if (c.key == key) return &c;
    return nullptr;
}

}  // namespace

ChannelSetup channelSetupOf(std::string_view option, std::string_view value) {
    std::string_view path;
    ChannelSetup setup;
    setup.key = channelKeyOf(option, value, path);
    if (path.empty()) fail(text(option, "expected SLOT:SIDE:PATH"));
    setup.linkPath = path;
    return setup;
}

ChannelExtra periodicFrameOf(std::string_view option, std::string_view value) {
    std::string_view rest;
    ChannelExtra extra{std::string(option), channelKeyOf(option, value, rest)};
    // The last colon splits off the period, so a name may hold colons: 0:232:A:B:500 gives frame
    // A:B every 500 ms.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos) fail(text(option, "expected SLOT:SIDE:FRAME:MS"));
    const std::string_view frame = rest.substr(0, colon);
    PeriodicFrame p;
    p.period = std::chrono::milliseconds(numberOption(option, rest.substr(colon + 1), 1, periodMsMax));
    // Digits alone always count as a number, so 64 is refused instead of being taken as a name.
    if (allDigits(frame))
        p.number = static_cast<int>(numberOption(option, frame, 0, frameNumberMax));
    else if (frame.empty() || frame.size() > frameNameMax)
        fail(text(option, "FRAME is a frame number 0..63 or a name of 1 to 15 characters"));
    else
        p.name = frame;
    extra.periodic = std::move(p);
    return extra;
}

ChannelExtra areaValuesOf(std::string_view option, std::string_view value) {
    std::string_view rest;
    ChannelExtra extra{std::string(option), channelKeyOf(option, value, rest)};
    if (rest.size() < 4 || rest.substr(0, 2) != "SD" || rest[2] < '1' || rest[2] > '4' || rest[3] != '=')
        fail(text(option, "expected SLOT:SIDE:SDn=V,V,... with n 1..4"));
    extra.area = rest.substr(0, 3);
    // An empty item reaches numberOption and ends the program, so SD1= and SD1=1,,2 are both
    // refused; SD1=1,0x10 gives 1 and 16.
    for (std::string_view list = rest.substr(4);;) {
        const std::size_t comma = list.find(',');
        if (extra.values.size() == areaValuesMax) fail(text(option, "at most 255 values"));
        extra.values.push_back(areaValue(option, list.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return extra;
}

void settleChannels(SimOptions& options, std::vector<ChannelExtra> extras, const sim::ModuleRack& rack) {
    std::vector<std::string> paths;
    if (!options.linkPath.empty()) paths.push_back(options.linkPath);
    for (std::size_t k = 0; k < options.channels.size(); ++k) {
        const ChannelSetup& c = options.channels[k];
        const std::string name = channelName(c.key.slot, c.key.side);
        // The lookup finds the first entry with this key, so a second one with the same key has
        // another address.
        if (channelOf(options, c.key) != &c) fail("--channel " + name + " is given twice");
        if (std::find(paths.begin(), paths.end(), c.linkPath) != paths.end())
            fail("--channel " + name + ": " + c.linkPath + " is named for another line too");
        paths.push_back(c.linkPath);
        const sim::ChannelState& state = rack.slot(c.key.slot).channels[static_cast<std::size_t>(c.key.side)];
        for (const ReceivedFrames& r : options.receivedFrames)
            if (r.queue == &state.received)
                fail("--rx-frames " + name + " and --channel " + name +
                     " exclude each other: the channel receives what its line brings");
    }
    for (const std::string& path : paths) refuseNonLink(path);
    for (ChannelExtra& e : extras) {
        ChannelSetup* c = channelOf(options, e.key);
        const std::string name = channelName(e.key.slot, e.key.side);
        if (!c) fail(e.option + " " + name + ": no --channel " + name + " gives that channel a line");
        // Periodic frames add up, but a later list for the same area replaces the earlier one.
        if (e.periodic)
            c->periodic.push_back(std::move(*e.periodic));
        else
            c->areas[e.area] = std::move(e.values);
    }
}

}  // namespace sim_tool
