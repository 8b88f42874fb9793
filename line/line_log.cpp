#include "line/line_log.h"

#include <charconv>

#include "document/hex_digits.h"

namespace vorn::line {
namespace {

// A record: flags, then variable-length numbers of seven bits a byte.
constexpr std::uint8_t flagIn = 1;
constexpr std::uint8_t flagSentAs = 2;
constexpr std::uint8_t flagSpan = 4;

void putNumber(std::vector<std::uint8_t>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint64_t getNumber(const std::vector<std::uint8_t>& in, std::size_t& at) {
    std::uint64_t v = 0;
    for (int shift = 0; at < in.size(); shift += 7) {
        const std::uint8_t b = in[at++];
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    return v;
}

// A time step can go back (a send is stamped when it has gone out, after reads that came
// meanwhile): signed, folded into the unsigned numbers.
std::uint64_t folded(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t unfolded(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t comma = line.find(',');
        out.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return out;
        line.remove_prefix(comma + 1);
    }
}

template <class T>
bool number(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool hexBytes(std::string_view text, std::vector<std::uint8_t>& out) {
    if (text.size() % 2 != 0) return false;
    for (std::size_t k = 0; k < text.size(); k += 2) {
        const auto v =
            vorn::hexPair(static_cast<std::uint8_t>(text[k]), static_cast<std::uint8_t>(text[k + 1]));
        if (!v) return false;
        out.push_back(*v);
    }
    return true;
}

// One row into a chunk; the reason when it is not a row of a line log that follows the ones
// before it.
std::string readRow(std::string_view line, const LineLog& log, LineChunk& c, std::int64_t& unixUs) {
    const std::vector<std::string_view> f = fields(line);
    if (f.size() != 8) return "expected 8 fields";
    std::uint64_t offset = 0, count = 0;
    if (!number(f[0], unixUs) || !number(f[1], c.us) || !number(f[2], c.usLast)) return "bad time";
    if (f[3] != "in" && f[3] != "out") return "direction is in or out";
    c.way = f[3] == "in" ? Way::in : Way::out;
    if (!number(f[4], offset) || !number(f[5], count)) return "bad offset or count";
    if (offset != log.bytes(c.way).size()) return "offset does not follow the rows before";
    if (c.usLast < c.us) return "us_last before us";
    c.sentAs = -1;
    if (!f[6].empty() && (c.way == Way::in || !number(f[6], c.sentAs) || c.sentAs < 0 || c.sentAs > 63))
        return "bad frame";
    if (!hexBytes(f[7], c.bytes) || c.bytes.size() != count) return "hex does not hold count bytes";
    if (c.way == Way::out && count == 0) return "a send of no bytes";
    return {};
}

}  // namespace

void LineLog::add(const LineChunk& c) {
    const bool in = c.way == Way::in;
    const bool span = c.usLast != c.us;
    records_.push_back(static_cast<std::uint8_t>((in ? flagIn : 0) | (c.sentAs >= 0 ? flagSentAs : 0) |
                                                 (span ? flagSpan : 0)));
    putNumber(records_, folded(c.us - lastUs_));
    if (span) putNumber(records_, static_cast<std::uint64_t>(c.usLast - c.us));
    putNumber(records_, c.bytes.size());
    if (c.sentAs >= 0) records_.push_back(static_cast<std::uint8_t>(c.sentAs));
    lastUs_ = c.us;
    bytes_[in].insert(bytes_[in].end(), c.bytes.begin(), c.bytes.end());
    ++chunks_;
}

void LineLog::forEach(
    const std::function<void(const LineChunk&, std::uint64_t, std::span<const std::uint8_t>)>& visit) const {
    std::size_t at = 0;
    std::size_t from[2] = {0, 0};
    std::int64_t us = 0;
    while (at < records_.size()) {
        LineChunk c;
        const std::uint8_t flags = records_[at++];
        const bool in = (flags & flagIn) != 0;
        c.way = in ? Way::in : Way::out;
        us += unfolded(getNumber(records_, at));
        c.us = us;
        c.usLast = us + ((flags & flagSpan) ? static_cast<std::int64_t>(getNumber(records_, at)) : 0);
        const std::size_t n = getNumber(records_, at);
        if (flags & flagSentAs) c.sentAs = records_[at++];
        visit(c, from[in], std::span(bytes_[in]).subspan(from[in], n));
        from[in] += n;
    }
}

std::vector<LineChunk> LineLog::chunks() const {
    std::vector<LineChunk> out;
    out.reserve(chunks_);
    forEach([&](const LineChunk& c, std::uint64_t, std::span<const std::uint8_t> bytes) {
        out.push_back(c);
        out.back().bytes.assign(bytes.begin(), bytes.end());
    });
    return out;
}

namespace {

std::string rowText(std::int64_t startUnixUs, const LineChunk& c, std::uint64_t offset,
                    std::span<const std::uint8_t> bytes) {
    return std::to_string(startUnixUs + c.us) + "," + std::to_string(c.us) + "," + std::to_string(c.usLast) +
           "," + wayText(c.way) + "," + std::to_string(offset) + "," + std::to_string(bytes.size()) + "," +
           (c.sentAs >= 0 ? std::to_string(c.sentAs) : "") + "," + vorn::hexText(bytes, "") + "\n";
}

}  // namespace

std::string LineLog::csv() const {
    std::string out(lineLogHeader);
    out += '\n';
    forEach([&](const LineChunk& c, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
        out += rowText(startUnixUs_, c, offset, bytes);
    });
    return out;
}

bool LineLog::writeCsv(std::FILE* out) const {
    const std::string header = std::string(lineLogHeader) + "\n";
    bool ok = std::fputs(header.c_str(), out) >= 0;
    forEach([&](const LineChunk& c, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
        const std::string row = rowText(startUnixUs_, c, offset, bytes);
        ok = ok && std::fwrite(row.data(), 1, row.size(), out) == row.size();
    });
    return ok;
}

std::size_t LineLog::memoryBytes() const {
    return bytes_[0].capacity() + bytes_[1].capacity() + records_.capacity() + sizeof *this;
}

bool readLineLog(std::string_view text, LineLog& log, std::string& error) {
    std::size_t lineNo = 0;
    bool first = true;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNo == 1) {
            if (line != lineLogHeader) {
                error = "line 1: not the header of a line log (" + std::string(lineLogHeader) + ")";
                return false;
            }
            continue;
        }
        if (line.empty()) continue;
        LineChunk c;
        std::int64_t unixUs = 0;
        if (const std::string why = readRow(line, log, c, unixUs); !why.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        if (first) log = LineLog(unixUs - c.us);
        first = false;
        log.add(c);
    }
    return true;
}

}  // namespace vorn::line
