// vornlink decode: a capture of ours split into the frames of a frame file, a line or a JSON
// object an item. A .bin capture holds the bytes (no times), a .csv one the chunks with their
// arrival times as the monitors' Save writes them ("ms,offset,count,hex").
#include <charconv>
#include <cstdio>

#include "cli/decimal.h"
#include "cli/frame_files.h"
#include "cli/frame_items.h"
#include "cli/vornlink.h"
#include "frames/wire_chars.h"
#include "line/line_log.h"
#include "monitor/capture_file.h"

namespace vorn::cli {
namespace {

struct Capture {
    std::vector<std::uint8_t> bytes;
    std::vector<frames::Arrival> arrivals;
};

// One line of the times table into the capture; the reason when it is no such line.
std::optional<std::string> takeChunk(std::string_view line, Capture& c) {
    std::string_view field[4];
    for (int k = 0; k < 3; ++k) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) return "4 fields expected";
        field[k] = line.substr(0, comma);
        line.remove_prefix(comma + 1);
    }
    field[3] = line;
    const auto ms = decimal<std::uint32_t>(field[0]);
    const auto offset = decimal<std::uint64_t>(field[1]);
    const auto count = decimal<std::uint64_t>(field[2]);
    if (!ms || !offset || !count) return "ms, offset and count are decimal numbers";
    if (*offset != c.bytes.size()) return "the offset is not where the chunk before ended";
    if (*count == 0 || field[3].size() != 2 * *count) return "the count does not match the hex digits";
    c.arrivals.push_back(frames::Arrival{*offset, *ms});
    for (std::size_t k = 0; k < field[3].size(); k += 2) {
        const auto byte = frames::hexPair(static_cast<std::uint8_t>(field[3][k]),
                                          static_cast<std::uint8_t>(field[3][k + 1]));
        if (!byte) return "the bytes are not hex digits";
        c.bytes.push_back(*byte);
    }
    return std::nullopt;
}

std::optional<Capture> timesTable(const std::string& text, const std::string& path, const Streams& s) {
    Capture c;
    std::string_view rest = text;
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::optional<std::string> why;
        if (number == 1)
            why = line == timesHeader
                      ? std::nullopt
                      : std::optional<std::string>("its first line is not " + std::string(timesHeader));
        else
            why = takeChunk(line, c);
        if (!why) continue;
        std::fprintf(s.err, "vornlink: %s:%d: not a capture with times: %s\n", path.c_str(), number,
                     why->c_str());
        return std::nullopt;
    }
    if (text.empty()) {
        std::fprintf(s.err, "vornlink: %s:1: not a capture with times: the file is empty\n", path.c_str());
        return std::nullopt;
    }
    return c;
}

bool isLineLog(const std::string& text) {
    return text.compare(0, line::lineLogHeader.size(), line::lineLogHeader) == 0 &&
           (text.size() == line::lineLogHeader.size() || text[line::lineLogHeader.size()] == '\n' ||
            text[line::lineLogHeader.size()] == '\r');
}

}  // namespace

int decodeCommand(const Invocation& inv, const Streams& s) {
    const CaptureFormat format = captureFormatOf(inv.file);
    // A text dump is for people to read and has no times; .bin and .csv are the forms kept for
    // reading back.
    if (format == CaptureFormat::TextDump) {
        std::fprintf(s.err, "vornlink: %s is a text dump; decode reads a .bin or .csv capture\n",
                     inv.file.c_str());
        return exitFailed;
    }
    const auto text = readWholeFile(inv.file, s);
    if (!text) return exitFailed;
    if (format == CaptureFormat::Times && isLineLog(*text)) return decodeLineLog(inv, s, *text);
    const auto set = framesLookedFor(inv, frames::Direction::both, s);
    if (!set) return exitFailed;
    const auto capture =
        format == CaptureFormat::Times
            ? timesTable(*text, inv.file, s)
            : std::optional<Capture>(Capture{std::vector<std::uint8_t>(text->begin(), text->end()), {}});
    if (!capture) return exitFailed;
    for (const frames::Item& item : frames::decodeCapture(*set, capture->bytes, capture->arrivals)) {
        const std::string line = inv.json ? itemJson(item).dump() : terminalLine(item);
        std::fputs(line.c_str(), s.out);
        std::fputc('\n', s.out);
    }
    if (std::fflush(s.out) == 0 && !std::ferror(s.out)) return exitOk;
    std::fputs("vornlink: the items could not be written\n", s.err);
    return exitFailed;
}

}  // namespace vorn::cli
