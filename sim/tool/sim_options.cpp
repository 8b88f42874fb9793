#include "sim/tool/sim_options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "sim/tool/channel_options.h"
#include "sim/tool/fail.h"
#include "sim/tool/option_values.h"

namespace sim_tool {

namespace {

// The most bytes a channel's received bytes or the transmit line's file may have: as many as
// --rx-counter gives.
constexpr long maxLineBytes = 100'000'000;
// What a Write can leave as a channel's frame data: its length travels in 16 bits.
constexpr long maxFrameDataBytes = 65'535;

// 65535 as "65,535".
std::string groupedNumber(long n) {
    std::string digits = std::to_string(n);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// The bytes of the file, at most limit of them: a longer file (or a device without end, such as
// /dev/zero) is refused, saying what it may hold ("frame data have"), before more is read.
std::vector<std::uint8_t> readFile(std::string_view option, const std::string& path, long limit,
                                   std::string_view what) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) fail(std::string(option) + ": " + path + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    std::size_t n = 0;
    while (bytes.size() <= static_cast<std::size_t>(limit) && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const int error = std::ferror(f) ? errno : 0;
    std::fclose(f);
    if (error != 0) fail(std::string(option) + ": " + path + ": cannot be read: " + std::strerror(error));
    if (bytes.size() > static_cast<std::size_t>(limit))
        fail(path + ": " + std::string(what) + " at most " + groupedNumber(limit) + " bytes");
    return bytes;
}

// "0,2,5-7" or "none"; every slot not named is empty.
std::vector<bool> parseSlots(std::string_view list) {
    std::vector<bool> present(sim::slotCount, false);
    if (list == "none") return present;
    // No slot at all is said as "none": an empty list is a mistake (an empty variable).
    if (list.empty()) badValue("--slots", list);
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const std::size_t dash = item.find('-');
        const long first = numberOption("--slots", item.substr(0, dash), 0, sim::slotCount - 1);
        const long last = dash == std::string_view::npos
                              ? first
                              : numberOption("--slots", item.substr(dash + 1), first, sim::slotCount - 1);
        for (long s = first; s <= last; ++s) present[static_cast<std::size_t>(s)] = true;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return present;
}

// "SLOT:SIDE:REST" of --rx-file, --rx-counter, --rx-frames and --frame-data: the channel and
// REST.
sim::ChannelState& channelOption(sim::ModuleRack& rack, std::string_view option, std::string_view text,
                                 std::string_view& rest) {
    const ChannelKey key = channelKeyOf(option, text, rest);
    return rack.slot(key.slot).channels[static_cast<std::size_t>(key.side)];
}

// "SLOT:REST" of --library and --os-description.
std::pair<int, std::string> slotAndText(std::string_view option, std::string_view value) {
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos) fail(std::string(option) + ": expected SLOT:" + std::string(value));
    const long slot = numberOption(option, value.substr(0, colon), 0, sim::slotCount - 1);
    return {static_cast<int>(slot), std::string(value.substr(colon + 1))};
}

void preloadLibrary(sim::ModuleRack& rack, std::string_view value) {
    const auto [slot, path] = slotAndText("--library", value);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) fail(path + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes(65'536);
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) fail(path + ": cannot be read");
    if (n > 65'535) fail(path + ": a library has at most 65,535 bytes");
    bytes.resize(n);
    sim::SlotState& s = rack.slot(slot);
    s.libraryCode = n > 17 ? bytes[17] : 0;
    s.library = std::move(bytes);
}

// What an option changes; the value is empty for an option that takes none.
struct Setting {
    sim::ModuleRack& rack;
    SimOptions& options;
    std::vector<ChannelExtra>& extras;
    std::string_view option;
    std::string_view value;
};

// One option: its name, the name of its value (none for a flag), its help (lines after the
// first indented under it) and what it does.
struct Option {
    const char* name;
    const char* value;
    const char* help;
    void (*apply)(const Setting&);
};

const Option optionTable[] = {
    {"--link", "PATH",
     "also make PATH a symbolic link to the pseudo-terminal\n"
     "(an existing symbolic link there is replaced; removed at exit)",
     [](const Setting& s) { s.options.linkPath = s.value; }},
    {"--device", "PATH", "serve this serial device instead of a pseudo-terminal",
     [](const Setting& s) { s.options.devicePath = s.value; }},
    {"--slots", "LIST", "slots that hold a module, e.g. 0,2,5-7, or none (default 0-11)",
     [](const Setting& s) {
         const auto present = parseSlots(s.value);
         for (int k = 0; k < sim::slotCount; ++k)
             s.rack.setModulePresent(k, present[static_cast<std::size_t>(k)]);
     }},
    {"--baud", "N",
     "line rate in baud (default 38400): the device's speed and the\n"
     "rate of --pace",
     [](const Setting& s) { s.options.baud = numberOption(s.option, s.value, 1, 4'000'000); }},
    {"--pace", nullptr,
     "line-rate pacing: every character takes 10 bits at the line rate,\n"
     "in both directions; on a channel's line the bits and the rate\n"
     "of its serial parameters",
     [](const Setting& s) { s.rack.setPacing(true); }},
    {"--mode-switch", "N", "mode switch of every module: 9 online (default), 0..7 offline",
     [](const Setting& s) {
         const long m = numberOption(s.option, s.value, 0, 9);
         // 8 is no position of the switch: 9 is online, 0..7 offline.
         if (m == 8) badValue(s.option, s.value);
         for (int k = 0; k < sim::slotCount; ++k) s.rack.slot(k).modeSwitch = static_cast<int>(m);
     }},
    {"--upper-echo", nullptr, "short positive answers echo the command letter in upper case",
     [](const Setting& s) { s.rack.upperCaseEcho = true; }},
    {"--no-answer", nullptr, "answer nothing", [](const Setting& s) { s.rack.faults.noAnswer = true; }},
    {"--wrong-bcc", nullptr, "answers carry check digits that are off by 0x20",
     [](const Setting& s) { s.rack.faults.wrongBcc = true; }},
    {"--nak", "CODE", "answer NAK with CODE (two hex digits, e.g. 4B) instead of ACK",
     [](const Setting& s) {
         // A NAK code travels as two hex digits: "4" would be a code the module never sends.
         if (s.value.size() != 2) badValue(s.option, s.value);
         s.rack.faults.nakCode = static_cast<int>(numberOption(s.option, s.value, 0, 255, 16));
     }},
    {"--garbage", nullptr, "answer noise that is neither ACK nor NAK, then EOT",
     [](const Setting& s) { s.rack.faults.garbage = true; }},
    {"--overlong", nullptr, "answers run two characters longer than they announce",
     [](const Setting& s) { s.rack.faults.overlong = true; }},
    {"--delay", "MS", "start every answer MS milliseconds after its request",
     [](const Setting& s) {
         s.rack.faults.delayMs = static_cast<std::uint32_t>(numberOption(s.option, s.value, 0, 600'000));
     }},
    {"--silent-after-block", "K", "leave block requests numbered above K (0..99) unanswered",
     [](const Setting& s) {
         s.rack.faults.silenceAfterBlock = static_cast<int>(numberOption(s.option, s.value, 0, 99));
     }},
    {"--library", "SLOT:FILE",
     "the module in SLOT holds FILE as the library in its flash\n"
     "(its code is the file's byte 17)",
     [](const Setting& s) { preloadLibrary(s.rack, s.value); }},
    {"--os-description", "SLOT:TEXT",
     "the description of the operating system in SLOT's flash\n"
     "(at most 42 characters; default \"Vorn OS Ver 1.00\")",
     [](const Setting& s) {
         auto [slot, text] = slotAndText(s.option, s.value);
         if (text.size() > sim::flash::descriptionSize) fail("--os-description: at most 42 characters");
         s.rack.slot(slot).osDescription = std::move(text);
     }},
    {"--rx-file", "SLOT:SIDE:FILE",
     "the channel (SIDE 232 or 422) of the module in SLOT has received\n"
     "the bytes of FILE; monitor polls hand them out, 60 at most each",
     [](const Setting& s) {
         std::string_view path;
         auto& queue = channelOption(s.rack, s.option, s.value, path).received;
         const auto bytes = readFile(s.option, std::string(path), maxLineBytes, "received bytes have");
         queue.insert(queue.end(), bytes.begin(), bytes.end());
     }},
    {"--rx-counter", "SLOT:SIDE:N", "the channel has received N bytes 00, 01, .. FF, 00, ..",
     [](const Setting& s) {
         std::string_view count;
         auto& queue = channelOption(s.rack, s.option, s.value, count).received;
         const long n = numberOption(s.option, count, 0, 100'000'000);
         for (long k = 0; k < n; ++k) queue.push_back(static_cast<std::uint8_t>(k));
     }},
    {"--frame-data", "SLOT:SIDE:FILE",
     "the channel holds the bytes of FILE as its frame data, as\n"
     "a Write left them (a download image such as frame.dwn), for\n"
     "Read to fetch",
     [](const Setting& s) {
         std::string_view path;
         sim::ChannelState& channel = channelOption(s.rack, s.option, s.value, path);
         channel.frameData = readFile(s.option, std::string(path), maxFrameDataBytes, "frame data have");
     }},
    {"--rx-frames", "SLOT:SIDE:DOC.frm",
     "the channel receives, without end, frame traffic made of\n"
     "the receive frames of the frame file DOC.frm (see below)",
     [](const Setting& s) {
         std::string_view path;
         auto& queue = channelOption(s.rack, s.option, s.value, path).received;
         s.options.receivedFrames.push_back(
             ReceivedFrames{&queue, FrameTraffic(trafficFrames(std::string(s.option), std::string(path),
                                                               vorn::frames::Direction::receive))});
     }},
    {"--stream", "counter|frames:DOC.frm|FILE",
     "the module's transmit line: write 00, 01, .. FF,\n"
     "00, .. without end, frame traffic made of the send frames of\n"
     "DOC.frm without end, or the bytes of FILE once, on the\n"
     "pseudo-terminal (or device); with --pace at the line rate, and\n"
     "bytes the reader's side cannot take in time are lost, as on a\n"
     "real line",
     [](const Setting& s) {
         constexpr std::string_view framesPrefix = "frames:";
         Stream& stream = s.options.stream;
         stream.counter = s.value == "counter";
         if (s.value.substr(0, framesPrefix.size()) == framesPrefix)
             stream.frames.emplace(trafficFrames(std::string(s.option),
                                                 std::string(s.value.substr(framesPrefix.size())),
                                                 vorn::frames::Direction::send));
         else if (!stream.counter)
             stream.file = readFile(s.option, std::string(s.value), maxLineBytes, "a stream file has");
     }},
    {"--channel", "SLOT:SIDE:PATH",
     "the channel gets a pseudo-terminal of its own, the outside\n"
     "device's end of its line, and PATH a symbolic link to it (as\n"
     "--link makes one); repeatable (see Channels below)",
     [](const Setting& s) { s.options.channels.push_back(channelSetupOf(s.option, s.value)); }},
    {"--send-every", "SLOT:SIDE:FRAME:MS",
     "while the channel runs, send its send\n"
     "frame FRAME (its number 0..63 in the frame data, or its name)\n"
     "every MS milliseconds (1..3600000); repeatable",
     [](const Setting& s) { s.extras.push_back(periodicFrameOf(s.option, s.value)); }},
    {"--sd", "SLOT:SIDE:SDn=V,V,..",
     "the first elements of the channel's area SDn (n 1..4): up to\n"
     "255 values 0..255, decimal or 0x hex; the others are 0",
     [](const Setting& s) { s.extras.push_back(areaValuesOf(s.option, s.value)); }},
    {"--trace", nullptr,
     "print every request and answer in hex on standard output, and\n"
     "a line for every frame a channel receives or sends",
     [](const Setting& s) { s.options.trace = true; }},
    {"--help", nullptr, "show this text", nullptr},
};

constexpr const char* usageHead =
    "usage: vorn-sim [options]\n"
    "Serves a simulated rack of Vorn modules on a new pseudo-terminal, whose path is printed\n"
    "on the first line of standard output, or on a serial device. Stops on SIGINT or SIGTERM.\n"
    "\n";

constexpr const char* usageTail =
    "\n"
    "Frame traffic: the frames one after the other in the order of the frame list, the elements\n"
    "of their arrays counting 00, 01, .. FF, 00, .. across the traffic, each check computed by\n"
    "the frame's BCC rule as the editor's Frames window computes it (00 for Default, MUL 1 and\n"
    "MUL 2); every 7th frame carries a wrong check (one more), every 11th is cut short (its first\n"
    "half only) and every 13th is followed by the stray bytes 00 55 FF. The same file always\n"
    "gives the same bytes.\n"
    "\n"
    "Channels: --channel SLOT:SIDE:PATH gives the channel a pseudo-terminal of its own, where a\n"
    "program playing the outside device writes and reads; after the first line of standard output\n"
    "comes a line \"channel SLOT:SIDE PTS-PATH\" for each. The line's serial parameters are those\n"
    "of the channel's basic parameters as a Write stored them (before that, and for a setting\n"
    "that reads as none, 38400 baud, 8 data bits, no parity, 1 stop bit); with --pace a character\n"
    "takes 1 + data bits + parity bit + stop bits bit times. While the channel is in Run (Change\n"
    "Run/Stop), every byte that arrives goes into its received bytes, which the receive monitor's\n"
    "polls hand out (at most 1,000,000 wait; beyond, the oldest are dropped and their count is\n"
    "printed at exit), and is decoded with the receive frames of the channel's frame data, each\n"
    "numbered by its place there (0..) as the frame list of the document read back shows it; a\n"
    "frame cut short is given up once the line has been quiet for 10 character times (at least\n"
    "2 ms). A received frame's array values go into its RD areas, and when its immediate response\n"
    "names a send frame (the first frame of that name) that frame goes at once, made from the SD\n"
    "areas with its check computed; a frame whose check is bad is neither kept nor answered. A\n"
    "--send-every frame goes one period after Run and on every period after, on absolute\n"
    "deadlines (skipped while the line still holds more than a period's worth; a FRAME that the\n"
    "frame data holds as no send frame is skipped, with one trace line, until a Write gives one).\n"
    "In Stop the channel drops what arrives and sends nothing. A new Write takes effect at once.\n"
    "With --trace, at the local time of the item's first byte (of a sent frame: its first\n"
    "character gone), the response time from the received frame's last byte to that moment:\n"
    "  HH:MM:SS.uuuuuu channel S:SIDE rx #N NAME VERDICT\n"
    "  HH:MM:SS.uuuuuu channel S:SIDE rx #N NAME bad: not answered\n"
    "  HH:MM:SS.uuuuuu channel S:SIDE rx unknown K bytes\n"
    "  HH:MM:SS.uuuuuu channel S:SIDE rx incomplete #N NAME K bytes\n"
    "  HH:MM:SS.uuuuuu channel S:SIDE tx #N NAME VERDICT[ response R.RRR ms]\n"
    "  HH:MM:SS.uuuuuu channel S:SIDE stopped: K bytes dropped\n"
    "  HH:MM:SS.uuuuuu channel S:SIDE send-every FRAME skipped: the frame data holds no send frame FRAME\n"
    "  HH:MM:SS.uuuuuu channel S:SIDE frame data unreadable (K bytes): no frames\n"
    "VERDICT is ok, bad, not checked or none; a byte of NAME outside 0x20..0x7E shows as \\xHH.\n"
    "\n"
    "What a library write stored is printed at exit, one line a slot, and with --trace also as\n"
    "each write completes: \"library slot S: code CC, N bytes, crc32 XXXXXXXX, begins ...\"\n"
    "with the first 32 bytes in hex (bytes 18 and 19 hold the length the editor wrote there).\n";

// The help of every option: its name and value in a column of their own, the help beside them
// (after two blanks when the name is wider than the column), its further lines under it.
std::string usage() {
    constexpr std::size_t helpColumn = 27;
    std::string out = usageHead;
    for (const Option& o : optionTable) {
        std::string line = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        line += line.size() < helpColumn ? std::string(helpColumn - line.size(), ' ') : "  ";
        for (std::string_view help = o.help;;) {
            const std::size_t nl = help.find('\n');
            out += line;
            out += help.substr(0, nl);
            out += '\n';
            if (nl == std::string_view::npos) break;
            help.remove_prefix(nl + 1);
            line.assign(helpColumn, ' ');
        }
    }
    return out + usageTail;
}

}  // namespace

std::optional<SimOptions> readOptions(int argc, char** argv, sim::ModuleRack& rack) {
    SimOptions options;
    std::vector<ChannelExtra> extras;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const Option* o = nullptr;
        for (const Option& candidate : optionTable)
            if (a == candidate.name) o = &candidate;
        if (!o) fail("unknown option " + std::string(a) + " (see --help)");
        if (!o->apply) {
            std::fputs(usage().c_str(), stdout);
            return std::nullopt;
        }
        if (o->value && i + 1 >= argc) fail(std::string(a) + " needs a value");
        o->apply(
            Setting{rack, options, extras, a, o->value ? std::string_view(argv[++i]) : std::string_view{}});
    }
    if (!options.linkPath.empty() && !options.devicePath.empty())
        fail("--link and --device exclude each other");
    settleChannels(options, std::move(extras), rack);
    if (options.baud) rack.setLineRate(static_cast<int>(*options.baud));
    return options;
}

}  // namespace sim_tool
