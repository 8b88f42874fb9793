// The rack's line side: request framing, answer coding with the faults, and line-rate pacing.
#include <algorithm>
#include <utility>

#include "sim/coding.h"
#include "sim/sim.h"

namespace sim {

using namespace coding;

ModuleRack::ModuleRack() { reset(); }

void ModuleRack::reset() {
    slots_ = {};
    faults = {};
    upperCaseEcho = false;
    logRequests = true;
    connected_ = false;
    baud_ = 38400;
    pacing_ = false;
    inRequest_ = false;
    pending_.clear();
    inputFree_ = outputFree_ = lastArrival_ = TimePoint{};
    output_.clear();
    line_.clear();
    lineOverrun_ = false;
    requests_.clear();
}

void ModuleRack::setModulePresent(int index, bool present) {
    if (index >= 0 && index < slotCount) slots_[static_cast<std::size_t>(index)].present = present;
}

SlotState& ModuleRack::slot(int index) { return slots_.at(static_cast<std::size_t>(index)); }
const SlotState& ModuleRack::slot(int index) const { return slots_.at(static_cast<std::size_t>(index)); }

void ModuleRack::setLineRate(int baud) {
    if (baud > 0) baud_ = baud;
}

Clock::duration ModuleRack::charTime() const {
    if (!pacing_) return Clock::duration::zero();
    // 10 bits a character: start, 8 data, stop.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(10'000'000'000LL / baud_));
}

void ModuleRack::receive(std::span<const std::uint8_t> bytes, TimePoint now) {
    for (std::uint8_t b : bytes) receive(b, now);
}

void ModuleRack::receive(std::uint8_t byte, TimePoint now) {
    // A character arrives when its last bit would have: the line starts afresh when idle.
    const TimePoint arrival = std::max(now, inputFree_) + charTime();
    inputFree_ = arrival;
    if (byte == STX) {
        inRequest_ = true;
        pending_.clear();
        return;
    }
    if (!inRequest_) return;  // noise between requests
    if (byte != ETX) {
        pending_ += static_cast<char>(byte);
        if (pending_.size() > maxRequestLength) {
            inRequest_ = false;  // a run this long is no request of the editor's
            pending_.clear();
        }
        return;
    }
    inRequest_ = false;
    lastArrival_ = arrival;
    std::vector<std::uint8_t> whole{STX};
    whole.insert(whole.end(), pending_.begin(), pending_.end());
    whole.push_back(ETX);
    if (logRequests) requests_.push_back(whole);
    if (trace) trace(Direction::Request, whole);
    const std::string body = pending_;
    pending_.clear();
    handleRequest(body);
}

void ModuleRack::handleRequest(std::string_view chars) {
    // chars: command letter .. check digits, without STX and ETX.
    // A request lost on the line, or refused outright, leaves the module's state as it was.
    if (faults.noAnswer) return;
    const bool abort = chars.size() >= 2 && chars[0] == 'z' && (chars[1] == ')' || chars[1] == '*');
    Reply reply;
    if (faults.nakCode >= 0 && !abort) {
        reply = negative(static_cast<std::uint8_t>(faults.nakCode));
    } else if (chars.size() < 4) {
        reply = negative(nak::badRequest);
    } else {
        const std::string_view body = chars.substr(0, chars.size() - 2);
        const auto check = hexValue(chars[chars.size() - 2], chars[chars.size() - 1]);
        reply = (!check || *check != checkSum(body)) ? negative(nak::badRequest) : dispatch(body);
    }
    if (reply.silent) return;
    if (faults.silenceAfterBlock >= 0 && reply.blockNumber > faults.silenceAfterBlock) return;
    queueAnswer(encode(std::move(reply)));
}

ModuleRack::Reply ModuleRack::shortAck(char letter) const {
    Reply r;
    r.lead = ACK;
    r.body = std::string(1, upperCaseEcho ? static_cast<char>(letter - 'a' + 'A') : letter);
    return r;
}

ModuleRack::Reply ModuleRack::negative(std::uint8_t code) {
    Reply r;
    r.lead = NAK;
    appendHex(r.body, code);
    return r;
}

std::vector<std::uint8_t> ModuleRack::encode(Reply reply) const {
    if (faults.garbage) return {0xFF, 0x13, 0x55, EOT};
    // A block answer announces n data bytes and carries one more; a short answer carries two
    // characters between its check digits and EOT.
    if (faults.overlong && reply.blockAnswer) reply.body += "00";
    std::uint8_t check = checkSum(reply.body);
    if (faults.wrongBcc) check ^= 0x20;
    std::string text = reply.body;
    appendHex(text, check);
    if (faults.overlong && !reply.blockAnswer) text += "00";
    std::vector<std::uint8_t> bytes{reply.lead};
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(EOT);
    return bytes;
}

void ModuleRack::queueAnswer(const std::vector<std::uint8_t>& bytes) {
    if (trace) trace(Direction::Answer, bytes);
    // The answer starts once the request has arrived (and after any delay), and once the
    // previous answer has left the line.
    TimePoint at = std::max(lastArrival_ + std::chrono::milliseconds(faults.delayMs), outputFree_);
    for (std::uint8_t b : bytes) {
        at += charTime();
        output_.push_back({b, at});
    }
    outputFree_ = at;
}

std::size_t ModuleRack::read(std::uint8_t* out, std::size_t max, TimePoint now) {
    std::size_t n = 0;
    while (n < max && !output_.empty() && output_.front().at <= now) {
        out[n++] = output_.front().byte;
        output_.pop_front();
    }
    // Line bytes follow once no answer is on its way, so they never split an answer.
    if (!output_.empty()) return n;
    const std::size_t fromLine = std::min(max - n, line_.size());
    std::copy_n(line_.begin(), fromLine, out + n);
    line_.erase(line_.begin(), line_.begin() + static_cast<std::ptrdiff_t>(fromLine));
    return n + fromLine;
}

std::vector<std::uint8_t> ModuleRack::takeAll() {
    std::vector<std::uint8_t> bytes;
    for (const Timed& t : output_) bytes.push_back(t.byte);
    output_.clear();
    return bytes;
}

void ModuleRack::discardArrived(TimePoint now) {
    ++flushes_;
    while (!output_.empty() && output_.front().at <= now) output_.pop_front();
    line_.clear();
}

std::optional<TimePoint> ModuleRack::nextByteAt() const {
    if (!output_.empty()) return output_.front().at;
    if (!line_.empty()) return TimePoint{};
    return std::nullopt;
}

void ModuleRack::transmitOnLine(std::span<const std::uint8_t> bytes) {
    line_.insert(line_.end(), bytes.begin(), bytes.end());
}

void ModuleRack::overrunLine() {
    line_.clear();
    lineOverrun_ = true;
}

bool ModuleRack::takeLineOverrun() { return std::exchange(lineOverrun_, false); }

}  // namespace sim
