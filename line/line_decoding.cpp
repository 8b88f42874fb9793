#include "line/line_decoding.h"

#include <algorithm>
#include <utility>

namespace vorn::line {
LineDecoding::LineDecoding(const FrameFileImage& document)
    : catalog_(document),
      received_(document, frames::Direction::send),
      sentRaw_(document, frames::Direction::receive),
      inDecoder_(received_) {}

std::int64_t LineDecoding::arrivalUs(std::uint64_t offset) const {
    auto it = std::upper_bound(arrivals_.begin(), arrivals_.end(), offset,
                               [](std::uint64_t o, const Arrival& a) { return o < a.offset; });
    return it == arrivals_.begin() ? 0 : std::prev(it)->us;
}

void LineDecoding::takeReceived() {
    for (frames::Item& item : inDecoder_.take()) {
        LineItem li{Way::in, std::move(item)};
        li.firstUs = arrivalUs(li.item.offset);
        li.lastUs = arrivalUs(li.item.offset + li.item.length - 1);
        stampMs(li);
        inTaken_ = li.item.offset + li.item.length;
        items_.push_back(std::move(li));
    }
    // An arrival stays while a byte from it on is still to be taken.
    while (arrivals_.size() > 1 && arrivals_[1].offset <= inTaken_) arrivals_.pop_front();
}

void LineDecoding::add(const LineChunk& c) {
    if (c.way == Way::in) {
        if (c.bytes.empty()) {
            inDecoder_.finish();
        } else {
            arrivals_.push_back(Arrival{inFed_, c.us});
            inFed_ += c.bytes.size();
            inDecoder_.feed(c.bytes);
        }
        takeReceived();
        return;
    }
    if (c.bytes.empty()) return;
    // A frame this document does not hold (a log replayed against another) is read as bytes.
    // A frame sent as frame k is named so even should its definition not read it back (it does
    // for all the encoder makes).
    const frames::FrameSet* own = c.sentAs >= 0 ? catalog_.single(c.sentAs) : nullptr;
    std::vector<frames::Item> found =
        own ? std::vector{catalog_.rebuild(frames::ItemKind::frame, c.sentAs, c.bytes)}
            : frames::decodeCapture(sentRaw_, c.bytes, {});
    // The characters of a send go out one after the other at the line's rate.
    const std::size_t n = c.bytes.size();
    const auto at = [&](std::uint64_t k) {
        return n < 2 ? c.us
                     : c.us + static_cast<std::int64_t>((c.usLast - c.us) * static_cast<double>(k) / (n - 1));
    };
    for (frames::Item& item : found) {
        LineItem li{Way::out, std::move(item)};
        li.firstUs = at(li.item.offset);
        li.lastUs = at(li.item.offset + li.item.length - 1);
        li.item.offset += outBytes_;
        li.sentAs = c.sentAs;
        stampMs(li);
        items_.push_back(std::move(li));
    }
    outBytes_ += n;
}

void LineDecoding::finish() {
    inDecoder_.finish();
    takeReceived();
}

std::vector<LineItem> LineDecoding::take() { return std::exchange(items_, {}); }

std::optional<std::int64_t> LineDecoding::pendingSinceUs() const {
    if (inFed_ == inTaken_) return std::nullopt;
    return arrivalUs(inTaken_);
}

}  // namespace vorn::line
