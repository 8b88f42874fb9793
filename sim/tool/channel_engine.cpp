#include "sim/tool/channel_engine.h"

#include <algorithm>
#include <utility>

#include "document/download_unpack.h"
#include "frames/frame_encoder.h"

namespace sim_tool {
namespace {

using vorn::frames::Verdict;

constexpr std::uint16_t txSend = 1;
constexpr int quietCharacters = 10;
constexpr auto quietAtLeast = std::chrono::milliseconds(2);

// The verdict on a frame as it was sent: its check computed, not computed, or none at all.
Verdict sentVerdict(const vorn::frames::FrameWire& f, const vorn::frames::EncodedFrame& e) {
    if (!f.hasCheck()) return Verdict::none;
    return e.computed ? Verdict::ok : Verdict::notChecked;
}

}  // namespace

ChannelEngine::ChannelEngine(sim::ChannelState& channel, bool paced, std::vector<PeriodicFrame> periodic,
                             vorn::frames::AreaValues areas)
    : channel_(channel), paced_(paced), areas_(std::move(areas)) {
    for (PeriodicFrame& p : periodic) periodic_.push_back(Periodic{std::move(p)});
}

sim::Clock::duration ChannelEngine::charTime() const {
    if (!paced_) return sim::Clock::duration::zero();
    return std::chrono::duration_cast<sim::Clock::duration>(characterTime(serial_));
}

// The module's inter-character time-out runs at the line's rate, paced or not.
sim::Clock::duration ChannelEngine::quietTime() const {
    return std::max<sim::Clock::duration>(quietCharacters * characterTime(serial_), quietAtLeast);
}

void ChannelEngine::sync(sim::TimePoint now) {
    if (!loaded_ || *loaded_ != channel_.changes) load(now);
    if (channel_.running && !running_) start(now);
    if (!channel_.running && running_) stop(now);
}

// What a Write stored: the frame data read into records, the receive frames of the decoder, the
// serial parameters. What the decoder held belongs to the frames before and goes.
void ChannelEngine::load(sim::TimePoint now) {
    loaded_ = channel_.changes;
    decoder_.reset();
    image_ = std::make_unique<vorn::FrameFileImage>();
    vorn::clearDownloadTarget(*image_);
    if (!channel_.frameData.empty() && !vorn::unpackDownloadImage(*image_, channel_.frameData))
        note(now,
             "frame data unreadable (" + std::to_string(channel_.frameData.size()) + " bytes): no frames");
    receiveFrames_ = std::make_unique<vorn::frames::FrameSet>(*image_, vorn::frames::Direction::receive);
    resetDecoder();
    for (const TimedByte& b : inbox_) feed(std::span(&b.byte, 1), b.at);
    serial_ = channel_.basicParamsStored ? serialParamsOf(channel_.basicParams) : SerialParams{};
    for (Periodic& p : periodic_) {
        p.noted = false;
        if (running_ && !p.armed) arm(p, now);
    }
}

void ChannelEngine::resetDecoder() {
    decoder_ = std::make_unique<vorn::frames::Decoder>(*receiveFrames_);
    fed_ = delivered_ = 0;
    arrivals_.clear();
    decoded_.clear();
}

void ChannelEngine::start(sim::TimePoint now) {
    running_ = true;
    runStart_ = now;
    for (Periodic& p : periodic_) arm(p, now);
}

// Nothing is read or sent in Stop: what the decoder held, the bytes on their way in and the
// bytes not yet gone out are dropped.
void ChannelEngine::stop(sim::TimePoint now) {
    running_ = false;
    resetDecoder();
    if (!inbox_.empty()) {
        events_.push_back(
            ChannelEvent{.kind = ChannelEvent::Kind::stopped, .at = now, .bytes = inbox_.size()});
        inbox_.clear();
    }
    while (!output_.empty() && output_.back().at > now) output_.pop_back();
    outputFree_ = output_.empty() ? std::min(outputFree_, now) : output_.back().at;
    for (Periodic& p : periodic_) p.armed = false;
}

// The next deadline of the period after now, counted from the start of Run.
void ChannelEngine::arm(Periodic& p, sim::TimePoint now) {
    const auto period = std::chrono::duration_cast<sim::Clock::duration>(p.frame.period);
    p.armed = true;
    p.next = runStart_ + period * ((now - runStart_) / period + 1);
}

// The bytes are decoded as they are read, with the times they will arrive at; what the decoder
// makes of them takes effect when the byte that completed it has arrived, so that the serving
// loop need not wake for every byte that arrives.
void ChannelEngine::receive(std::span<const std::uint8_t> bytes, sim::TimePoint now) {
    advance(now);
    if (bytes.empty()) return;
    const sim::Clock::duration ct = charTime();
    sim::TimePoint t = std::max(now, inputFree_);
    if (!running_) {
        events_.push_back(
            ChannelEvent{.kind = ChannelEvent::Kind::stopped, .at = t + ct, .bytes = bytes.size()});
        inputFree_ = t + ct * static_cast<long long>(bytes.size());
        return;
    }
    if (ct == sim::Clock::duration::zero()) {
        for (std::uint8_t b : bytes) inbox_.push_back(TimedByte{b, t});
        feed(bytes, t);
    }
    for (std::size_t k = 0; ct != sim::Clock::duration::zero() && k < bytes.size(); ++k) {
        t += ct;
        inbox_.push_back(TimedByte{bytes[k], t});
        feed(bytes.subspan(k, 1), t);
    }
    inputFree_ = t;
    advance(now);
}

void ChannelEngine::advance(sim::TimePoint now) {
    sync(now);
    while (true) {
        // The earliest of: an arrival, a decoded item, the quiet-line flush, a periodic frame;
        // on a tie in that order.
        std::optional<sim::TimePoint> at;
        const auto earlier = [&at, now](sim::TimePoint t) { return t <= now && (!at || t < *at); };
        enum class Work : std::uint8_t { none, arrival, item, flush, periodic } work = Work::none;
        if (!inbox_.empty() && earlier(inbox_.front().at)) at = inbox_.front().at, work = Work::arrival;
        if (!decoded_.empty() && earlier(decoded_.front().due)) at = decoded_.front().due, work = Work::item;
        if (decoderWaits() && earlier(lastFed_ + quietTime()))
            at = lastFed_ + quietTime(), work = Work::flush;
        Periodic* due = nullptr;
        for (Periodic& p : periodic_)
            if (running_ && p.armed && earlier(p.next)) at = p.next, work = Work::periodic, due = &p;
        switch (work) {
        case Work::none:
            return;
        case Work::arrival:
            arrive();
            break;
        case Work::item:
            apply();
            break;
        case Work::flush:
            flush(*at);
            break;
        case Work::periodic:
            fire(*due, now);
            break;
        }
    }
}

// The first byte on its way has arrived: it is in the received bytes that the monitor polls.
void ChannelEngine::arrive() {
    std::deque<std::uint8_t>& received = channel_.received;
    while (received.size() >= receivedLimit) {
        received.pop_front();
        ++droppedReceived_;
    }
    received.push_back(inbox_.front().byte);
    inbox_.pop_front();
}

void ChannelEngine::feed(std::span<const std::uint8_t> bytes, sim::TimePoint at) {
    arrivals_.push_back(Arrival{fed_, at});
    decoder_->feed(bytes);
    fed_ += bytes.size();
    lastFed_ = at;
    collect(at);
    if (fed_ - delivered_ > decoderLimit) flush(at);
}

void ChannelEngine::flush(sim::TimePoint at) {
    decoder_->finish();
    collect(at);
}

// The decoder's new items, each to take effect at `due`.
void ChannelEngine::collect(sim::TimePoint due) {
    for (vorn::frames::Item& item : decoder_->take()) {
        delivered_ = std::max(delivered_, item.offset + item.length);
        const sim::TimePoint first = arrivalOf(item.offset);
        const sim::TimePoint last = arrivalOf(item.offset + item.length - 1);
        decoded_.push_back(Decoded{std::move(item), due, first, last});
    }
    while (arrivals_.size() > 1 && arrivals_[1].offset <= delivered_) arrivals_.pop_front();
}

void ChannelEngine::apply() {
    using vorn::frames::ItemKind;
    const Decoded d = std::move(decoded_.front());
    decoded_.pop_front();
    const vorn::frames::Item& item = d.item;
    if (item.kind == ItemKind::unknown)
        events_.push_back(
            ChannelEvent{.kind = ChannelEvent::Kind::unknown, .at = d.first, .bytes = item.length});
    if (item.kind == ItemKind::incomplete)
        events_.push_back(ChannelEvent{.kind = ChannelEvent::Kind::incomplete,
                                       .at = d.first,
                                       .frame = item.frame,
                                       .name = item.name,
                                       .bytes = item.length});
    if (item.kind == ItemKind::frame) handleFrame(d);
}

// A received frame: its values into the RD areas unless its check is bad, and the answer that
// its immediate response names, unless its check is bad.
void ChannelEngine::handleFrame(const Decoded& d) {
    const vorn::frames::Item& item = d.item;
    if (item.frame < 0 || item.frame >= vorn::frameCountMax) return;
    const std::string_view response = vorn::fieldText(image_->frames[item.frame].immediateResponse);
    const bool bad = item.check.verdict == Verdict::bad;
    ChannelEvent e{.kind = ChannelEvent::Kind::received,
                   .at = d.first,
                   .frame = item.frame,
                   .name = item.name,
                   .verdict = item.check.verdict};
    if (bad && !response.empty()) e.kind = ChannelEvent::Kind::notAnswered;
    events_.push_back(std::move(e));
    if (bad) return;
    vorn::frames::storeArrays(item.segments, areas_);
    if (response.empty()) return;
    const std::optional<int> target = firstNamed(response);
    if (!target) return;
    if (const auto f = sendFrame(*target)) send(*f, d.due, d.last);
}

sim::TimePoint ChannelEngine::arrivalOf(std::uint64_t offset) const {
    const auto after = std::upper_bound(arrivals_.begin(), arrivals_.end(), offset,
                                        [](std::uint64_t o, const Arrival& a) { return o < a.offset; });
    if (after == arrivals_.begin()) return lastFed_;
    return std::prev(after)->at;
}

// The frame of the frame data at place k, when it is a send frame with a wire form.
std::optional<vorn::frames::FrameWire> ChannelEngine::sendFrame(int k) const {
    if (k < 0 || k >= vorn::frameCountMax) return std::nullopt;
    const vorn::FrameRecord& r = image_->frames[k];
    if (vorn::fieldText(r.frameName).empty() || r.txRx != txSend) return std::nullopt;
    return vorn::frames::frameWire(r, k);
}

// The first frame of that name, as the editor's check of immediate responses finds it.
std::optional<int> ChannelEngine::firstNamed(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    for (int k = 0; k < vorn::frameCountMax; ++k)
        if (vorn::fieldText(image_->frames[k].frameName) == name) return k;
    return std::nullopt;
}

// The frame, from the SD areas with its check computed, on the line after what is going out
// already; answering: the arrival of the last byte of the frame it answers.
void ChannelEngine::send(const vorn::frames::FrameWire& f, sim::TimePoint at,
                         std::optional<sim::TimePoint> answering) {
    const vorn::frames::EncodedFrame e =
        vorn::frames::encodeFrameWithCheck(f, vorn::frames::arraysFromAreas(f, areas_), std::nullopt);
    if (output_.size() + e.bytes.size() > outputLimit) {
        ++framesNotSent_;
        return;
    }
    const sim::Clock::duration ct = charTime();
    sim::TimePoint t = std::max(at, outputFree_);
    const sim::TimePoint firstGone = t + ct;
    for (std::uint8_t b : e.bytes) {
        t += ct;
        output_.push_back(TimedByte{b, t});
    }
    outputFree_ = t;
    ChannelEvent sent{.kind = ChannelEvent::Kind::sent,
                      .at = firstGone,
                      .frame = f.number,
                      .name = f.name,
                      .verdict = sentVerdict(f, e)};
    if (answering) sent.response = firstGone - *answering;
    events_.push_back(std::move(sent));
}

// A periodic frame due: sent unless the line is still busy with more than a period's worth; a
// frame the frame data does not hold as a send frame is noted once and waits for a Write.
void ChannelEngine::fire(Periodic& p, sim::TimePoint now) {
    const sim::TimePoint at = p.next;
    const std::optional<int> k = p.frame.number ? p.frame.number : firstNamed(p.frame.name);
    const std::optional<vorn::frames::FrameWire> f = k ? sendFrame(*k) : std::nullopt;
    if (!f) {
        const std::string shown = p.frame.number ? std::to_string(*p.frame.number) : p.frame.name;
        if (!p.noted)
            note(at, "send-every " + shown + " skipped: the frame data holds no send frame " + shown);
        p.noted = true;
        p.armed = false;
        return;
    }
    if (outputFree_ > at + p.frame.period)
        ++framesNotSent_;
    else
        send(*f, at, std::nullopt);
    arm(p, now);
}

void ChannelEngine::note(sim::TimePoint at, std::string text) {
    events_.push_back(ChannelEvent{.kind = ChannelEvent::Kind::note, .at = at, .text = std::move(text)});
}

std::vector<TimedByte> ChannelEngine::takeOutput(sim::TimePoint upTo) {
    std::vector<TimedByte> out;
    while (!output_.empty() && output_.front().at <= upTo) {
        out.push_back(output_.front());
        output_.pop_front();
    }
    return out;
}

std::optional<sim::TimePoint> ChannelEngine::nextDue() const {
    std::optional<sim::TimePoint> next;
    const auto consider = [&next](sim::TimePoint t) { next = next ? std::min(*next, t) : t; };
    if (!decoded_.empty()) consider(decoded_.front().due);
    if (!output_.empty()) consider(output_.front().at);
    if (decoderWaits()) consider(lastFed_ + quietTime());
    for (const Periodic& p : periodic_)
        if (running_ && p.armed) consider(p.next);
    // Arrivals alone need no wake, but a full inbox holds the reader back until half has come.
    if (!wantsInput()) consider(inbox_[inbox_.size() - inputLimit / 2].at);
    return next;
}

bool ChannelEngine::wantsInput() const { return inbox_.size() < inputLimit; }

std::vector<ChannelEvent> ChannelEngine::takeEvents() { return std::exchange(events_, {}); }

}  // namespace sim_tool
