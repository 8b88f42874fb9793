#include "link/monitor_poll.h"

#include "document/hex_digits.h"

namespace vorn {
namespace {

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
    const std::uint8_t code = moduleHexPair(r[1], r[2]);
    if (code == 0x01) return stop(" Error : 0x01 ", "Response : NAK");
    // The module answers these while it has nothing to give yet; polling goes on.
    if (code == 0x02 || code == 0x03 || code == 0x4A) return PollOutcome{};
    if (moduleHexPair(r[3], r[4]) != sumOf(r, 1, 2)) return stop("BCC Error", "Response : NAK");
    if (r[5] != EOT) return stop("EOT is not recieved.", "Response : NAK");
    return stop("NAK is recived.", "Response : NAK");
}

// ACK, one character, the more flag, two characters, n, n bytes as digit pairs, the check of
// everything after ACK, EOT: 11 + 2n bytes, n at most 60 so that it fits the 131 bytes.
PollOutcome judgeAck(const ResponseBuffer& r) {
    const std::size_t n = moduleHexPairAnyCase(r[6], r[7]);
    const bool whole = r.count > 0 && r.bytes[r.count - 1] == EOT;
    if (!whole || r.count != 11 + 2 * n) return stop("EOT is not recieved.", "Response : ACK");
    if (!blockAnswerSumMatches(r, n)) return stop("BCC Error", "Response : ACK");
    PollOutcome o;
    o.kind = PollOutcome::Data;
    o.count = n;
    for (std::size_t k = 0; k < n; ++k) o.data[k] = moduleHexPair(r[8 + 2 * k], r[9 + 2 * k]);
    o.lastOfModule = moduleHexPair(r[2], r[3]) == 0;
    return o;
}

}  // namespace

std::string monitorPollBody(int slot, Side side, int sequence) {
    const auto slotDigits = slotField(slot);
    const auto sequenceDigits = hexChars(static_cast<std::uint8_t>(sequence));
    std::string body = "z4";
    body += slotDigits[0];
    body += slotDigits[1];
    body += side == Side::rs232 ? "55" : "66";
    body += static_cast<char>(sequenceDigits[0]);
    body += static_cast<char>(sequenceDigits[1]);
    body += "3C";
    return body;
}

PollOutcome judgeMonitorAnswer(const ResponseBuffer& answer) {
    if (answer[0] == NAK) return judgeNak(answer);
    if (answer[0] == ACK) return judgeAck(answer);
    return PollOutcome{};
}

}  // namespace vorn
