// vornlink decode: a capture of ours split into the frames of a frame file, a line or a JSON
// object an item. A .bin capture holds the bytes (no times), a .csv one the chunks with their
// arrival times as the monitors' Save writes them ("ms,offset,count,hex", since the clock
// column too). The capture streams through the decoder: an item is printed as soon as it is
// complete, and what is kept is bounded by a read, a line of the .csv and the longest frame,
// whatever the capture's length.
#include <array>
#include <cstdio>

#include "cli/decimal.h"
#include "cli/expectations.h"
#include "cli/frame_files.h"
#include "cli/frame_items.h"
#include "cli/output.h"
#include "cli/vornlink.h"
#include "document/hex_digits.h"
#include "document/regular_file.h"
#include "frames/item_text.h"
#include "line/line_log.h"
#include "monitor/capture_file.h"

namespace vorn::cli {
namespace {

constexpr std::size_t readBytes = 1 << 16;
// The longest line of a .csv capture read: the monitors write a chunk a line, and a chunk is at
// most the 1,000,000 bytes of the capture buffer.
constexpr std::size_t longestLine = 4 << 20;

// The decoder's items to standard output as they complete, a read's lines written at once, each
// tallied for --expect and --summary.
class ItemPrinter {
public:
    ItemPrinter(const frames::FrameSet& set, const Invocation& inv, const Streams& s, Verdicts& verdicts)
        : decoder_(set, inv.json ? frames::Detail::full : frames::Detail::line),
          json_(inv.json),
          out_(s.out),
          verdicts_(verdicts) {
        for (const frames::FrameWire& f : set.frames())
            if (f.number >= 0 && f.number < frameCountMax) names_[f.number] = escapedText(f.name);
    }

    void feed(std::span<const std::uint8_t> bytes, std::optional<std::uint32_t> ms) {
        decoder_.feed(bytes, ms);
        print();
    }
    void finish() {
        decoder_.finish();
        print();
    }
    // Whether standard output still takes what is written.
    bool writing() const { return !std::ferror(out_); }

private:
    void print() {
        text_.clear();
        decoder_.take(items_);
        for (const frames::Item& item : items_) {
            verdicts_.add(item);
            if (!verdicts_.linesShown()) continue;
            if (json_)
                appendItemJson(text_, item);
            else
                frames::appendItemLine(text_, item, item.frame >= 0 ? names_[item.frame] : "");
            text_ += '\n';
        }
        if (!text_.empty()) std::fwrite(text_.data(), 1, text_.size(), out_);
    }

    frames::Decoder decoder_;
    bool json_;
    std::FILE* out_;
    Verdicts& verdicts_;
    std::array<std::string, frameCountMax> names_;  // each frame's name as a terminal is given it
    std::vector<frames::Item> items_;
    std::string text_;
};

// A .csv capture line by line: the header, then a chunk a line (ms, offset, count, the bytes as
// hex digits, and the clock time where the header has that column).
class TimesReader {
public:
    TimesReader(ItemPrinter& printer, const std::string& path, const Streams& s)
        : printer_(printer), path_(path), s_(s) {}

    // The next piece of the file; false once it proved no capture with times (said).
    bool take(std::string_view text) {
        while (!text.empty()) {
            const std::size_t nl = text.find('\n');
            line_.append(text.substr(0, nl));
            if (line_.size() > longestLine) return refuse("a line is longer than 4 MiB");
            if (nl == std::string_view::npos) return true;
            text.remove_prefix(nl + 1);
            if (!takeLine()) return false;
        }
        return true;
    }
    // The end of the file: its last line when no line break ends it.
    bool finish() {
        if (!line_.empty() && !takeLine()) return false;
        return number_ > 0 || refuse("the file is empty");
    }

private:
    bool takeLine() {
        ++number_;
        std::string_view line = line_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::optional<std::string> why = number_ == 1 ? header(line) : chunk(line);
        line_.clear();
        return !why || refuse(*why);
    }

    std::optional<std::string> header(std::string_view line) {
        clock_ = line == timesHeader;
        if (clock_ || line == timesHeaderWithoutClock) return std::nullopt;
        return "its first line is not " + std::string(timesHeaderWithoutClock);
    }

    std::optional<std::string> chunk(std::string_view line) {
        const std::size_t fields = clock_ ? 5 : 4;
        std::string_view field[5];
        for (std::size_t k = 0; k + 1 < fields; ++k) {
            const std::size_t comma = line.find(',');
            if (comma == std::string_view::npos) return std::to_string(fields) + " fields expected";
            field[k] = line.substr(0, comma);
            line.remove_prefix(comma + 1);
        }
        field[fields - 1] = line;
        const auto ms = decimal<std::uint64_t>(field[0]);
        const auto offset = decimal<std::uint64_t>(field[1]);
        const auto count = decimal<std::uint64_t>(field[2]);
        if (!ms || !offset || !count) return "ms, offset and count are decimal numbers";
        if (*ms > UINT32_MAX) return "the time " + std::string(field[0]) + " ms is beyond 32 bits";
        if (*count == 0) return "a chunk of count 0 holds no byte";
        if (*offset != offset_) return "the offset is not where the chunk before ended";
        if (field[3].size() != 2 * *count) return "the count does not match the hex digits";
        bytes_.clear();
        for (std::size_t k = 0; k < field[3].size(); k += 2) {
            const auto byte = vorn::hexPair(static_cast<std::uint8_t>(field[3][k]),
                                            static_cast<std::uint8_t>(field[3][k + 1]));
            if (!byte) return "the bytes are not hex digits";
            bytes_.push_back(*byte);
        }
        offset_ += *count;
        printer_.feed(bytes_, static_cast<std::uint32_t>(*ms));
        return std::nullopt;
    }

    bool refuse(const std::string& why) {
        printError(
            s_, "vornlink: " + path_ + ":" + std::to_string(number_) + ": not a capture with times: " + why);
        return false;
    }

    ItemPrinter& printer_;
    const std::string& path_;
    const Streams& s_;
    std::string line_;
    int number_ = 0;
    bool clock_ = false;
    std::uint64_t offset_ = 0;
    std::vector<std::uint8_t> bytes_;
};

bool isLineLog(std::string_view text) {
    return text.substr(0, line::lineLogHeader.size()) == line::lineLogHeader &&
           (text.size() == line::lineLogHeader.size() || text[line::lineLogHeader.size()] == '\n' ||
            text[line::lineLogHeader.size()] == '\r');
}

// The capture from f through the printer, read by read; false after what went wrong was said.
bool streamCapture(std::FILE* f, std::string first, CaptureFormat format, ItemPrinter& printer,
                   const std::string& path, const Streams& s) {
    TimesReader times(printer, path, s);
    std::vector<char> buffer(readBytes);
    std::string_view piece = first;
    for (;;) {
        if (format == CaptureFormat::Times) {
            if (!times.take(piece)) return false;
        } else if (!piece.empty()) {
            printer.feed(std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()),
                         std::nullopt);
        }
        if (!printer.writing()) return true;
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        if (n == 0) break;
        piece = std::string_view(buffer.data(), n);
    }
    if (std::ferror(f)) {
        printError(s, "vornlink: " + path + " cannot be read");
        return false;
    }
    if (format == CaptureFormat::Times && !times.finish()) return false;
    printer.finish();
    return true;
}

// The file's first read, enough to tell a line log from a capture.
std::optional<std::string> firstRead(std::FILE* f) {
    std::string text(readBytes, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    if (std::ferror(f)) return std::nullopt;
    return text;
}

}  // namespace

int decodeCommand(const Invocation& inv, const Streams& s) {
    const CaptureFormat format = captureFormatOf(inv.file);
    // A text dump is for people to read and has no times; .bin and .csv are the forms kept for
    // reading back.
    if (format == CaptureFormat::TextDump) {
        printError(s, "vornlink: " + inv.file + " is a text dump; decode reads a .bin or .csv capture");
        return exitFailed;
    }
    std::FILE* f = openRegularFile(inv.file, "rb");
    const std::optional<std::string> first = f ? firstRead(f) : std::nullopt;
    if (!first) {
        if (f) std::fclose(f);
        printError(s, "vornlink: " + inv.file + " cannot be read");
        return exitFailed;
    }
    if (format == CaptureFormat::Times && isLineLog(*first)) {
        std::fclose(f);
        const auto text = readWholeFile(inv.file, s);
        return text ? decodeLineLog(inv, s, *text) : exitFailed;
    }
    const auto set = framesLookedFor(inv, frames::Direction::both, s);
    auto verdicts = set ? Verdicts::of(inv, *set, s) : std::nullopt;
    if (!verdicts) {
        std::fclose(f);
        return set ? exitUsage : exitFailed;
    }
    ItemPrinter printer(*set, inv, s, *verdicts);
    const bool read = streamCapture(f, *first, format, printer, inv.file, s);
    std::fclose(f);
    // A failed write of the items is said once, where every command's standard output is
    // checked last.
    if (!read || !printer.writing()) return exitFailed;
    verdicts->printSummary(s.out);
    return verdicts->judge(s);
}

}  // namespace vorn::cli
