#include "monitor/capture.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace vorn {

MonitorState monitorState;

namespace {

std::unique_ptr<std::uint8_t[]> heapAllocator(std::size_t size) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]());
}

CaptureAllocator allocator = heapAllocator;

constexpr const char* asciiRuler = "_______5_______10_______15_______20";
constexpr const char* hexRuler = "___________5___________10__________15__________20";

std::uint8_t sumOf(const ResponseBuffer& r, std::size_t first, std::size_t last) {
    std::uint8_t sum = 0;
    for (std::size_t i = first; i <= last; ++i) sum = static_cast<std::uint8_t>(sum + r[i]);
    return sum;
}

PollOutcome stop(const char* message, const char* caption) {
    PollOutcome o;
    o.kind = PollOutcome::Stop;
    o.message = message;
    o.caption = caption;
    return o;
}

PollOutcome judgeNak(const ResponseBuffer& r) {
    const std::uint8_t code = hexPairValue(r[1], r[2]);
    if (code == 0x01) return stop(" Error : 0x01 ", "Response : NAK");
    // The module answers these while it has nothing to give yet; polling goes on.
    if (code == 0x02 || code == 0x03 || code == 0x4A) return PollOutcome{};
    if (hexPairValue(r[3], r[4]) != sumOf(r, 1, 2)) return stop("BCC Error", "Response : NAK");
    if (r[5] != EOT) return stop("EOT is not recieved.", "Response : NAK");
    return stop("NAK is recived.", "Response : NAK");
}

// ACK, one character, the more flag, two characters, n, n bytes as digit pairs, the check of
// everything after ACK, EOT: 11 + 2n bytes, n at most 60 so that it fits the 131 bytes.
PollOutcome judgeAck(const ResponseBuffer& r) {
    const std::size_t n = hexPairValueAnyCase(r[6], r[7]);
    const bool whole = r.count > 0 && r.bytes[r.count - 1] == EOT;
    if (!whole || r.count != 11 + 2 * n) return stop("EOT is not recieved.", "Response : ACK");
    if (hexPairValue(r[8 + 2 * n], r[9 + 2 * n]) != sumOf(r, 1, 7 + 2 * n))
        return stop("BCC Error", "Response : ACK");
    PollOutcome o;
    o.kind = PollOutcome::Data;
    o.count = n;
    for (std::size_t k = 0; k < n; ++k) o.data[k] = hexPairValue(r[8 + 2 * k], r[9 + 2 * k]);
    o.lastOfModule = hexPairValue(r[2], r[3]) == 0;
    return o;
}

}  // namespace

bool allocateCaptureBuffer() {
    monitorState.CaptureBuffer = allocator(captureSize);
    return monitorState.CaptureBuffer != nullptr;
}

void freeCaptureBuffer() {
    monitorState.CaptureBuffer.reset();
    monitorState.chunks = {};
}

void setCaptureAllocator(CaptureAllocator a) { allocator = a ? a : heapAllocator; }

void resetMonitorState() { monitorState = MonitorState{}; }

void clearCapture(std::uint32_t nowMs) {
    monitorState.capturedCount = 0;
    monitorState.displayedCount = 0;
    monitorState.chunks.clear();
    monitorState.startMs = nowMs;
}

std::size_t storeCaptured(const std::uint8_t* bytes, std::size_t count, std::uint32_t nowMs) {
    MonitorState& m = monitorState;
    if (!m.CaptureBuffer) return 0;
    const std::size_t stored = std::min<std::size_t>(count, captureSize - m.capturedCount);
    if (stored == 0) return 0;
    std::copy_n(bytes, stored, m.CaptureBuffer.get() + m.capturedCount);
    m.chunks.push_back(CaptureChunk{nowMs - m.startMs, m.capturedCount, static_cast<std::uint32_t>(stored)});
    m.capturedCount += static_cast<std::uint32_t>(stored);
    return stored;
}

const std::array<const char*, 0x18> MonitorCharTable = {
    "nl", "sh", "sx", "ex", "et", "eq", "ak", "bl", "bs", "ht", "lf", "vt",
    "ff", "cr", "so", "s1", "de", "d1", "d2", "d3", "d4", "nk", "sn", "eb",
};

std::string typedForm(std::uint8_t byte, bool ascii) {
    char text[4];
    if (!ascii) {
        std::snprintf(text, sizeof text, "%02x ", byte);
        return text;
    }
    if (byte < MonitorCharTable.size()) return std::string(MonitorCharTable[byte]) + ' ';
    if (byte == 0xFF) return "ER ";
    return std::string{static_cast<char>(byte), ' '};
}

std::string rowText(const std::uint8_t* bytes, std::size_t count, bool ascii) {
    std::string out;
    out.reserve(count * 3);
    for (std::size_t k = 0; k < count; ++k) out += typedForm(bytes[k], ascii);
    return out;
}

const char* rulerText(bool ascii) { return ascii ? asciiRuler : hexRuler; }

std::string pageNumberText(std::uint32_t pageStart) {
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(pageStart / bytesPerPage + 1));
    return text;
}

std::string bufferPercentText(std::uint32_t pageStart) {
    char text[16];
    // pageStart / 1,000,000 x 100 in integers: its integer part without floating-point error.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::uint64_t{pageStart} * 100 / captureSize));
    return text;
}

bool nextPageAllowed(std::uint32_t pageStart, std::uint32_t displayedCount) {
    return std::uint64_t{pageStart} + bytesPerPage <= displayedCount;
}

bool previousPageAllowed(std::uint32_t pageStart) { return pageStart >= bytesPerPage; }

std::vector<std::string> pageRows(const MonitorState& m) {
    std::vector<std::string> rows;
    const std::uint32_t end = std::min(m.displayedCount, captureSize);
    if (!m.CaptureBuffer) return rows;
    for (std::uint32_t r = 0; r < rowsPerPage; ++r) {
        const std::uint64_t first = std::uint64_t{m.pageStart} + r * bytesPerRow;
        if (first >= end) break;
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(bytesPerRow, end - first));
        rows.push_back(rowText(m.CaptureBuffer.get() + first, count, m.asciiDisplay));
    }
    return rows;
}

std::string monitorPollBody(int slot, Side side, int sequence) {
    const auto slotDigits = slotField(slot);
    const auto sequenceDigits = hexDigitPair(static_cast<std::uint8_t>(sequence));
    std::string body = "z4";
    body += slotDigits[0];
    body += slotDigits[1];
    body += side == Side::rs232 ? "55" : "66";
    body += sequenceDigits[0];
    body += sequenceDigits[1];
    body += "3C";
    return body;
}

PollOutcome judgeMonitorAnswer(const ResponseBuffer& answer) {
    if (answer[0] == NAK) return judgeNak(answer);
    if (answer[0] == ACK) return judgeAck(answer);
    return PollOutcome{};
}

}  // namespace vorn
