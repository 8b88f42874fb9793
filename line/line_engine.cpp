#include "line/line_engine.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/comm/comm.h"

namespace vorn::line {
namespace {

constexpr int receiveQueue = 10'000;
constexpr int transmitQueue = 32;
constexpr std::size_t readChunk = 4096;
// After a read that brought bytes the line is left alone this long, so that a busy line wakes
// the PC about a thousand times a second, not once a character, while a byte after a quiet
// spell is seen at once: the first byte of an answer is stamped when it comes.
constexpr std::int64_t batchUs = 1000;
// Received bytes that wait to become an item are cut there when the line has been quiet this
// many characters (and at least quietMinUs): a frame cut short is shown, not held for ever.
constexpr int quietCharacters = 10;
constexpr std::int64_t quietMinUs = 2000;

std::int64_t systemNowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

LineEngine::LineEngine(const FrameFileImage& document, LineSettings settings)
    : settings_(std::move(settings)),
      document_(std::make_unique<FrameFileImage>(document)),
      decoding_(*document_),
      charUs_(characterUs(settings_)) {}

LineEngine::~LineEngine() { close(); }

std::int64_t LineEngine::nowUs() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now() - start_).count();
}

bool LineEngine::open(std::string& problem) {
    if (settings_.device == "sim") {
        problem =
            "\"sim\" is the simulated module's link, not the line of a channel (vorn-sim --channel "
            "gives a channel a port of its own)";
        return false;
    }
    const int id = comm::openDevice(settings_.device, receiveQueue, transmitQueue);
    if (id < 0) {
        problem = comm::lastOpenError();
        if (problem.empty()) problem = "it cannot be opened";
        return false;
    }
    const comm::Dcb dcb{0, settings_.baud, settings_.parity, settings_.dataBits, settings_.stopBits};
    if (comm::setCommState(id, dcb) != 0) {
        comm::closeComm(id);
        problem = "it refuses the line settings " + settingsText(settings_);
        return false;
    }
    comm::flushComm(id, comm::Queue::Transmit);
    comm::flushComm(id, comm::Queue::Receive);
    // An outside device that is there says so on DTR; a line without modem lines ignores it.
    comm::escapeCommFunction(id, comm::Escape::SetDtr);
    id_ = id;
    gone_ = false;
    start_ = std::chrono::steady_clock::now();
    startUnixUs_ = systemNowUs();
    return true;
}

void LineEngine::close() {
    if (id_ < 0) return;
    comm::escapeCommFunction(id_, comm::Escape::ClrDtr);
    comm::closeComm(id_);
    id_ = -1;
}

void LineEngine::record(LineChunk chunk) {
    decoding_.add(chunk);
    chunks_.push_back(std::move(chunk));
    std::vector<LineItem> fresh = decoding_.take();
    answer(fresh);
    for (LineItem& li : fresh) items_.push_back(std::move(li));
}

// The characters go out one after the other at the line's rate, after those still going out.
void LineEngine::transmit(const std::vector<std::uint8_t>& bytes, int sentAs) {
    if (id_ < 0 || gone_ || bytes.empty()) return;
    const std::int64_t now = nowUs();
    const int n = static_cast<int>(bytes.size());
    if (comm::writeComm(id_, bytes.data(), n) != n || comm::deviceGone(id_)) gone_ = true;
    const double start = static_cast<double>(std::max(now, txFreeUs_));
    LineChunk c{Way::out, static_cast<std::int64_t>(start + charUs_),
                static_cast<std::int64_t>(start + charUs_ * n), bytes, sentAs};
    txFreeUs_ = c.usLast;
    record(std::move(c));
}

bool LineEngine::send(const FrameSend& frame, std::string& error, std::string* note) {
    PreparedSend p;
    if (!prepareSend(*document_, frame, p, error)) return false;
    if (note) *note = p.note;
    transmit(p.encoded.bytes, frame.frame);
    return true;
}

void LineEngine::sendRaw(std::vector<std::uint8_t> bytes) { transmit(bytes, -1); }

bool LineEngine::repeat(const std::vector<FrameSend>& frames, std::uint32_t everyMs,
                        std::optional<std::uint64_t> rounds, std::string& error) {
    Repeat r{{}, std::max<std::int64_t>(everyMs, 1) * 1000, rounds, 0};
    for (const FrameSend& f : frames) {
        PreparedSend p;
        if (!prepareSend(*document_, f, p, error)) return false;
        r.frames.push_back(Prepared{std::move(p.encoded.bytes), f.frame});
    }
    if (r.roundsLeft && *r.roundsLeft == 0) return true;
    r.nextUs = nowUs();
    repeat_ = std::move(r);
    runDue(repeat_->nextUs);
    return true;
}

void LineEngine::setReplyValues(const FrameSend& frame) { replyValues_[frame.frame] = frame; }

void LineEngine::answer(const std::vector<LineItem>& fresh) {
    for (const LineItem& li : fresh)
        for (ReplyRule& rule : rules_) {
            if (!answers(rule, li)) continue;
            ++rule.fired;
            const Reply r{li.lastUs + static_cast<std::int64_t>(rule.delayMs) * 1000, rule.send};
            const auto at = std::upper_bound(replies_.begin(), replies_.end(), r.dueUs,
                                             [](std::int64_t due, const Reply& q) { return due < q.dueUs; });
            replies_.insert(at, r);
        }
}

void LineEngine::runDue(std::int64_t now) {
    while (!replies_.empty() && replies_.front().dueUs <= now) {
        const int frame = replies_.front().frame;
        replies_.pop_front();
        FrameSend s;
        s.frame = frame;
        if (const auto v = replyValues_.find(frame); v != replyValues_.end()) s = v->second;
        std::string ignored;
        send(s, ignored);  // a rule names frames the window checked; one that cannot go is skipped
    }
    while (repeat_ && repeat_->nextUs <= now) {
        for (const Prepared& p : repeat_->frames) transmit(p.bytes, p.frame);
        // The next round on an absolute deadline; rounds a late pass missed are not made up.
        repeat_->nextUs += repeat_->everyUs;
        if (repeat_->nextUs <= now) repeat_->nextUs = now + repeat_->everyUs;
        if (repeat_->roundsLeft && --*repeat_->roundsLeft == 0) repeat_.reset();
    }
}

std::optional<std::int64_t> LineEngine::nextDueUs() const {
    std::optional<std::int64_t> due;
    const auto sooner = [&](std::int64_t t) { due = due ? std::min(*due, t) : t; };
    if (!replies_.empty()) sooner(replies_.front().dueUs);
    if (repeat_) sooner(repeat_->nextUs);
    if (decoding_.pendingSinceUs())
        sooner(lastInUs_ +
               std::max<std::int64_t>(quietMinUs, static_cast<std::int64_t>(quietCharacters * charUs_)));
    return due;
}

void LineEngine::wait(std::int64_t untilUs) {
    const std::int64_t now = nowUs();
    if (untilUs <= now) {
        comm::waitReadable(id_, 0);
        return;
    }
    // Resting after a read: sleep through the batch, then look.
    if (lastReadUs_ >= 0 && now < lastReadUs_ + batchUs) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::min(untilUs, lastReadUs_ + batchUs) - now));
        if (nowUs() >= untilUs) return;
    }
    const std::int64_t left = untilUs - nowUs();
    comm::waitReadable(id_, static_cast<std::uint32_t>(std::max<std::int64_t>(0, (left + 999) / 1000)));
}

void LineEngine::takeLine() {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[readChunk];
    while (true) {
        const int n = comm::readComm(id_, buffer, static_cast<int>(readChunk));
        if (n <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (static_cast<std::size_t>(n) < readChunk) break;
    }
    if (comm::deviceGone(id_)) gone_ = true;
    if (bytes.empty()) {
        lastReadUs_ = -1;
        return;
    }
    const std::int64_t now = nowUs();
    lastReadUs_ = lastInUs_ = now;
    record(LineChunk{Way::in, now, now, std::move(bytes), -1});
}

void LineEngine::service(std::int64_t maxWaitUs) {
    if (id_ < 0) return;
    if (gone_) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::max<std::int64_t>(maxWaitUs, 0)));
        return;
    }
    std::int64_t now = nowUs();
    runDue(now);
    std::int64_t until = now + std::max<std::int64_t>(maxWaitUs, 0);
    if (const auto due = nextDueUs()) until = std::min(until, *due);
    wait(until);
    takeLine();
    now = nowUs();
    const std::int64_t quietUs =
        std::max<std::int64_t>(quietMinUs, static_cast<std::int64_t>(quietCharacters * charUs_));
    if (decoding_.pendingSinceUs() && now - lastInUs_ >= quietUs)
        record(LineChunk{Way::in, now, now, {}, -1});
    runDue(now);
}

void LineEngine::finish() {
    decoding_.finish();
    std::vector<LineItem> fresh = decoding_.take();
    for (LineItem& li : fresh) items_.push_back(std::move(li));
}

std::vector<LineItem> LineEngine::takeItems() { return std::exchange(items_, {}); }
std::vector<LineChunk> LineEngine::takeChunks() { return std::exchange(chunks_, {}); }

}  // namespace vorn::line
