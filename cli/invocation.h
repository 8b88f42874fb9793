// What one run of vornlink was asked to do: the command and its options, as parsed from the
// command line.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "document/frame_image.h"

namespace vorn::cli {

enum class Command : std::uint8_t {
    dump,
    build,
    write,
    read,
    run,
    stop,
    monitor,
    listen,
    libWrite,
    info,
    mode,
    decode,
    line,
    send
};

struct Invocation {
    Command command = Command::dump;
    bool quiet = false;
    std::string file;    // dump, build, write: the document; lib write: the library; decode: the capture
    std::string output;  // -o
    bool json = false;   // dump --json, decode --json
    std::string port;
    int slot = 0;
    std::optional<Side> side;
    std::string what = "all";  // write: basic, frames, all
    bool hex = false;          // monitor, listen: the rendering (ASCII otherwise)
    std::optional<double> duration;
    int baud = 38400;  // listen: the line
    std::string parity = "none";
    int dataBits = 8;
    int stopBits = 1;
    bool os = false;  // info: the operating system's description instead of the library's
    std::string location = "local";
    std::vector<std::string> modeWrite;  // mode --write RS232MODE RS422MODE CHANNELS
    std::string frames;                  // decode, monitor, listen: the frame file looked for
    std::string direction;               // rx, tx or both; empty: the command's own
    bool framesOnly = false;             // monitor, listen: the frame lines without the rows
    std::vector<std::string> expects;    // decode, monitor, listen --expect RULE
    bool summary = false;                // decode, monitor, listen: the summary without the item lines
    // line and send: the PC as the outside device on a channel's line.
    std::vector<std::string> sends;      // line --send N[:ELEMENTS]
    std::optional<std::uint32_t> every;  // line --every MS
    std::optional<std::uint64_t> count;  // line --count K
    std::vector<std::string> replies;    // line --reply N:M[:DELAY_MS]
    std::optional<int> frame;            // send --frame N
    std::vector<std::string> values;     // send --values RD1=1,2,3
    std::string check;                   // send --check HH
    bool dryRun = false;                 // send --dry-run
};

// Where the run writes: outcomes, and errors with the progress line; whether each is a
// terminal (the progress line is drawn on one, outside bytes are shown visibly on one).
struct Streams {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool errIsTerminal = false;
    bool outIsTerminal = false;
};

// The exit statuses.
constexpr int exitOk = 0;
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

}  // namespace vorn::cli
