#include "frames/frame_decoder.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <set>
#include <utility>

#include "document/hex_digits.h"
#include "document/segment_kind.h"
#include "frames/element_chains.h"

namespace vorn::frames {
namespace {

// What a walk found, for the item: where the tail's entries and the doubled pairs are, and the
// values of the segments that are whole within the bytes.
struct Trace {
    bool values = true;  // whether the segments' values are wanted
    WireLayout layout;
    std::vector<SegmentValue> segments;
};

// Arrays of fewer elements are read directly: a chain would cost more than it saves.
constexpr std::uint32_t chainedFrom = 32;

// A frame's wire form is walked in steps: the header, each segment, each tail entry.
constexpr std::size_t maxSteps = 1 + 8 + 8;

std::size_t stepCount(const FrameWire& f) { return 1 + f.segments.size() + f.tail.size(); }

// The walk of the frame tried last at a position: the step it ended in (the step count when it
// was whole), how, and where each step it took began. A frame whose first steps are the same
// as that one's goes the same way through them.
struct LastWalk {
    std::optional<std::size_t> frame;
    std::size_t stop = 0;
    Fit result = Fit::whole;
    std::size_t pos = 0;
    std::array<std::size_t, maxSteps + 1> start;  // filled as far as stop
};

// One walk of a frame's wire form over bytes that begin where the frame would begin. With
// chains (a candidate's walk, no trace), arrays read element by element take their elements'
// places from them; origin is where data begins in the bytes the chains are kept over.
class Walk {
public:
    Walk(const FrameWire& f, std::span<const std::uint8_t> data, Trace* trace,
         ElementChains* chains = nullptr, std::size_t origin = 0)
        : f_(f), data_(data), trace_(trace), chains_(chains), origin_(origin) {}

    // From step `from`, which begins at `at`; the steps' starts go to record.
    Fit run(std::size_t from = 0, std::size_t at = 0, LastWalk* record = nullptr) {
        pos = at;
        const std::size_t steps = stepCount(f_);
        for (std::size_t k = from; k < steps; ++k) {
            if (record) record->start[k] = pos;
            if (const Fit r = step(k); r != Fit::whole) {
                if (record) record->stop = k;
                return r;
            }
        }
        if (record) {
            record->start[steps] = pos;
            record->stop = steps;
        }
        if (trace_) trace_->layout.length = static_cast<std::uint32_t>(pos);
        return Fit::whole;
    }

    std::size_t pos = 0;

private:
    Fit step(std::size_t k) {
        if (k == 0) return literal(f_.header);
        if (k <= f_.segments.size()) return segment(f_.segments[k - 1]);
        const TailEntry& t = f_.tail[k - 1 - f_.segments.size()];
        if (trace_) trace_->layout.tailAt.push_back(static_cast<std::uint32_t>(pos));
        return t.check ? check() : literal({&t.byte, 1});
    }

    // On a failure pos is left on the first byte that does not fit.
    Fit literal(std::span<const std::uint8_t> bytes) {
        const std::size_t have = std::min(bytes.size(), data_.size() - pos);
        const auto* from = data_.data() + pos;
        const auto* differs = std::mismatch(from, from + have, bytes.data()).first;
        pos += static_cast<std::size_t>(differs - from);
        if (differs != from + have) return Fit::none;
        return have < bytes.size() ? Fit::cut : Fit::whole;
    }

    // A character inside a segment; a doubled control character is read back single.
    Fit segmentChar(std::uint8_t& value) {
        if (pos >= data_.size()) return Fit::cut;
        value = data_[pos++];
        if (!f_.controlChar || value != *f_.controlChar) return Fit::whole;
        if (pos >= data_.size()) return Fit::cut;
        if (data_[pos] != value) return Fit::none;  // a single control character: this byte fails
        if (trace_) trace_->layout.extras.push_back(static_cast<std::uint32_t>(pos));
        ++pos;
        return Fit::whole;
    }

    void noteConstantPairs(const WireSegment& s, std::size_t start) {
        for (std::size_t k = 0; k + 1 < s.wire.size(); ++k)
            if (f_.controlChar && s.wire[k] == *f_.controlChar)
                trace_->layout.extras.push_back(static_cast<std::uint32_t>(start + ++k));
    }

    Fit element(const WireSegment& s, std::uint8_t& value) {
        if (s.kind == KindArrayNoConvert) return segmentChar(value);
        if (!f_.controlChar && data_.size() - pos >= 2) {
            // Two digits, no pair to look for.
            const int high = hexValue(data_[pos]);
            if (high < 0) return Fit::none;
            const int low = hexValue(data_[pos + 1]);
            if (low < 0) return ++pos, Fit::none;
            value = static_cast<std::uint8_t>(high * 16 + low);
            pos += 2;
            return Fit::whole;
        }
        // A converted element holds hex digits only: a byte that is none fails here, before the
        // look-ahead for a doubled pair could call it cut.
        std::uint8_t high = 0, low = 0;
        for (std::uint8_t* c : {&high, &low}) {
            if (pos < data_.size() && hexValue(data_[pos]) < 0) return Fit::none;
            if (const Fit r = segmentChar(*c); r != Fit::whole) return r;
        }
        value = *hexPair(high, low);
        return Fit::whole;
    }

    // The array's end from the chain its first element's place is on, the chain read further
    // where it stops short of this array's elements.
    Fit chained(const WireSegment& s) {
        std::size_t index = 0;
        ElementChain& c = chains_->holding(s.kind, f_.controlChar, origin_ + pos, origin_, index);
        const std::size_t need = index + s.size;
        while (c.at.size() <= need && c.end == Fit::whole) {
            pos = c.at.back() - origin_;
            std::uint8_t value = 0;
            c.end = element(s, value);
            if (c.end == Fit::whole) {
                c.at.push_back(origin_ + pos);
            } else {
                c.endPos = origin_ + pos;
            }
        }
        if (c.at.size() > need) {
            pos = c.at[need] - origin_;
            return Fit::whole;
        }
        pos = c.endPos - origin_;
        return c.end;
    }

    Fit array(const WireSegment& s, std::vector<std::uint8_t>* values) {
        if (s.kind == KindArrayNoConvert && !f_.controlChar && !values) {
            // The common case without doubling: the elements are the next size bytes, whatever
            // they hold.
            if (data_.size() - pos < s.size) {
                pos = data_.size();
                return Fit::cut;
            }
            pos += s.size;
            return Fit::whole;
        }
        if (chains_ && !values && s.size >= chainedFrom) return chained(s);
        for (std::uint32_t k = 0; k < s.size; ++k) {
            std::uint8_t value = 0;
            if (const Fit r = element(s, value); r != Fit::whole) return r;
            if (values) values->push_back(value);
        }
        return Fit::whole;
    }

    Fit segment(const WireSegment& s) {
        const std::size_t start = pos;
        if (!isConstKind(s.kind)) {
            if (!trace_ || !trace_->values) return array(s, nullptr);
            SegmentValue v{s.number, s.kind, {}, s.designator};
            const Fit r = array(s, &v.values);
            if (r == Fit::whole) trace_->segments.push_back(std::move(v));
            return r;
        }
        const Fit r = literal(s.wire);
        if (r != Fit::whole || !trace_) return r;
        noteConstantPairs(s, start);
        if (trace_->values) trace_->segments.push_back(SegmentValue{s.number, s.kind, s.constant, {}});
        return r;
    }

    Fit check() {
        for (std::size_t k = 0; k < f_.checkWidth(); ++k) {
            if (pos >= data_.size()) return Fit::cut;
            if (f_.asciiCheck && hexValue(data_[pos]) < 0) return Fit::none;
            ++pos;
        }
        return Fit::whole;
    }

    const FrameWire& f_;
    std::span<const std::uint8_t> data_;
    Trace* trace_;
    ElementChains* chains_;
    std::size_t origin_;
};

Fit fit(const FrameWire& f, std::span<const std::uint8_t> data, std::size_t& length, Trace* trace = nullptr) {
    Walk walk(f, data, trace);
    const Fit r = walk.run();
    length = walk.pos;
    return r;
}

std::bitset<256> hexDigitBytes() {
    std::bitset<256> digits;
    for (std::size_t c = 0; c < digits.size(); ++c)
        if (hexValue(static_cast<std::uint8_t>(c)) >= 0) digits.set(c);
    return digits;
}

// The bytes a frame's wire form can begin with.
std::bitset<256> firstBytes(const FrameWire& f) {
    std::bitset<256> one;
    if (!f.header.empty()) return one.set(f.header[0]);
    for (const WireSegment& s : f.segments) {
        if (isConstKind(s.kind) && !s.wire.empty()) return one.set(s.wire[0]);
        if (s.kind == KindArrayNoConvert && s.size > 0) return one.set();
        if (s.kind == KindArrayConvert && s.size > 0) return hexDigitBytes();
    }
    if (f.tail.empty()) return one;
    if (!f.tail[0].check) return one.set(f.tail[0].byte);
    return f.asciiCheck ? hexDigitBytes() : one.set();
}

// Everything that decides how a frame lies on the wire, as one text: two frames with the same
// key match the same bytes.
std::string wireKey(const FrameWire& f) {
    std::string key(f.header.begin(), f.header.end());
    key += '|';
    for (const WireSegment& s : f.segments) {
        key += std::to_string(s.kind) + ":" + std::to_string(s.size) + ":";
        key.append(s.wire.begin(), s.wire.end());
        key += '|';
    }
    for (const TailEntry& t : f.tail)
        key += t.check ? std::string("\x01\x01") : std::string{'\0', static_cast<char>(t.byte)};
    key += f.asciiCheck ? 'A' : 'H';
    key += f.controlChar ? std::to_string(*f.controlChar) : "-";
    return key;
}

// The bytes every match of the frame begins with: the header, the constants up to the first
// array, and when there is none the tail up to the check's place.
std::vector<std::uint8_t> literalPrefix(const FrameWire& f) {
    std::vector<std::uint8_t> prefix = f.header;
    for (const WireSegment& s : f.segments) {
        if (!isConstKind(s.kind)) return prefix;
        prefix.insert(prefix.end(), s.wire.begin(), s.wire.end());
    }
    for (const TailEntry& t : f.tail) {
        if (t.check) break;
        prefix.push_back(t.byte);
    }
    return prefix;
}

// Whether two frames' steps are the same on the wire: each walks them over the same bytes alike.
bool sameSegment(const FrameWire& a, const FrameWire& b, std::size_t k) {
    const WireSegment& x = a.segments[k];
    const WireSegment& y = b.segments[k];
    return x.kind == y.kind && x.size == y.size && x.wire == y.wire &&
           (isConstKind(x.kind) || a.controlChar == b.controlChar);
}

bool sameTailEntry(const FrameWire& a, const FrameWire& b, std::size_t k) {
    const TailEntry& x = a.tail[k];
    const TailEntry& y = b.tail[k];
    if (x.check != y.check) return false;
    return x.check ? a.asciiCheck == b.asciiCheck : x.byte == y.byte;
}

// How many first steps of two frames are the same.
std::size_t sameSteps(const FrameWire& a, const FrameWire& b) {
    if (a.header != b.header) return 0;
    std::size_t n = 1;
    for (std::size_t k = 0; k < std::min(a.segments.size(), b.segments.size()); ++k, ++n)
        if (!sameSegment(a, b, k)) return n;
    if (a.segments.size() != b.segments.size()) return n;
    for (std::size_t k = 0; k < std::min(a.tail.size(), b.tail.size()); ++k, ++n)
        if (!sameTailEntry(a, b, k)) return n;
    return n;
}

// Frames in list order often share their first steps (a header, a first constant, an array):
// a frame whose first steps are those the frame tried before ended in fails or is cut the same
// way, and one that shares the steps that frame took goes on from where they ended.
Fit fitCandidate(const FrameSet& set, std::size_t j, std::span<const std::uint8_t> data, LastWalk& last,
                 ElementChains& chains, std::size_t origin, std::size_t& length) {
    std::size_t from = 0;
    if (last.frame) {
        const std::size_t shared = set.sharedSteps(*last.frame, j);
        if (last.stop < shared) {
            length = last.pos;
            return last.result;
        }
        from = shared;
    }
    Walk walk(set.frames()[j], data, nullptr, &chains, origin);
    last.result = walk.run(from, from == 0 ? 0 : last.start[from], &last);
    last.frame = j;
    last.pos = length = walk.pos;
    return last.result;
}

struct Choice {
    enum Kind : std::uint8_t { unknownByte, frame, incomplete, needMore } kind = unknownByte;
    std::size_t index = 0;
    std::size_t length = 0;
};

// The frame taken at the first of data. The first frame in list order that is there whole wins,
// unless an earlier one is cut by the end of what has come, which may yet complete: then the
// position waits. At the end of the capture the first whole frame wins, else the first cut one
// makes an incomplete item.
Choice choose(const FrameSet& set, std::span<const std::uint8_t> data, bool atEnd, ElementChains& chains,
              std::size_t origin) {
    std::optional<std::size_t> firstCut;
    LastWalk last;
    for (const std::uint16_t i : set.startingWith(data[0])) {
        std::size_t length = 0;
        const Fit r = fitCandidate(set, i, data, last, chains, origin, length);
        if (r == Fit::whole) return Choice{Choice::frame, i, length};
        if (r != Fit::cut) continue;
        if (!atEnd) return Choice{Choice::needMore};
        if (!firstCut) firstCut = i;
    }
    if (firstCut) return Choice{Choice::incomplete, *firstCut, data.size()};
    return Choice{};
}

Item frameItem(const FrameWire& f, ItemKind kind, std::uint64_t offset, std::span<const std::uint8_t> bytes,
               Detail detail) {
    Item item;
    item.kind = kind;
    item.offset = offset;
    item.length = bytes.size();
    item.frame = f.number;
    item.name = f.name;
    item.bytes.assign(bytes.begin(), bytes.end());
    Trace trace;
    trace.values = detail == Detail::full;
    std::size_t length = 0;
    fit(f, bytes, length, &trace);
    item.segments = std::move(trace.segments);
    if (kind == ItemKind::frame) item.check = judgeCheck(f, bytes, trace.layout, trace.values);
    return item;
}

// Of the frames whose header an unknown run begins with (a frame without one: its literal
// prefix), the one that went furthest before a byte did not fit (the first in list order on a
// tie).
std::optional<BeganAs> beganAs(const FrameSet& set, std::span<const std::uint8_t> run) {
    std::optional<BeganAs> best;
    for (const std::uint16_t i : set.startingWith(run[0])) {
        const FrameWire& f = set.frames()[i];
        const std::size_t lead = f.header.empty() ? set.literalPrefix(i).size() : f.header.size();
        std::size_t length = 0;
        if (lead == 0 || fit(f, run, length) == Fit::whole || length < lead) continue;
        if (best && best->length >= length) continue;
        best = BeganAs{f.number, f.name, length};
    }
    return best;
}

// Consumed bytes are dropped from the front of the pending buffer once they are this many.
constexpr std::size_t compactAfter = 4096;

}  // namespace

const char* kindText(ItemKind kind) {
    switch (kind) {
    case ItemKind::frame:
        return "frame";
    case ItemKind::unknown:
        return "unknown";
    case ItemKind::incomplete:
        break;
    }
    return "incomplete";
}

FrameSet::FrameSet(std::vector<FrameWire> frames) : frames_(std::move(frames)) {
    const std::size_t n = frames_.size();
    for (const FrameWire& f : frames_) prefixes_.push_back(frames::literalPrefix(f));
    shared_.assign(n * n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            shared_[i * n + j] = static_cast<std::uint8_t>(sameSteps(frames_[i], frames_[j]));
    std::set<std::string> seen;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        if (!seen.insert(wireKey(frames_[i])).second) continue;
        const std::bitset<256> first = firstBytes(frames_[i]);
        for (std::size_t b = 0; b < first.size(); ++b)
            if (first[b]) starts_[b].push_back(static_cast<std::uint16_t>(i));
    }
}

std::optional<std::uint32_t> Decoder::msAt(std::uint64_t offset) {
    if (arrivals_.empty()) return std::nullopt;
    while (arrivalAt_ + 1 < arrivals_.size() && arrivals_[arrivalAt_ + 1].offset <= offset) ++arrivalAt_;
    return arrivals_[arrivalAt_].ms;
}

void Decoder::deliver(Item item) {
    item.msFirst = msAt(item.offset);
    item.msLast = msAt(item.offset + item.length - 1);
    items_.push_back(std::move(item));
}

void Decoder::closeUnknown(std::span<const std::uint8_t> data, std::uint64_t dataBase) {
    if (!unknownFrom_) {
        unknownGoesOn_ = false;
        return;
    }
    Item item;
    item.offset = *unknownFrom_;
    item.length = at_ - *unknownFrom_;
    const auto* first = data.data() + (*unknownFrom_ - dataBase);
    item.bytes.assign(first, first + item.length);
    if (!unknownGoesOn_) item.beganAs = beganAs(*set_, item.bytes);
    unknownFrom_.reset();
    unknownGoesOn_ = false;
    deliver(std::move(item));
}

void Decoder::scan(std::span<const std::uint8_t> data, std::uint64_t dataBase, bool atEnd) {
    chains_.clear();
    const std::uint64_t end = dataBase + data.size();
    while (at_ < end) {
        const std::span<const std::uint8_t> here = data.subspan(at_ - dataBase);
        const Choice c = choose(*set_, here, atEnd, chains_, at_ - dataBase);
        if (c.kind == Choice::needMore) return;
        if (c.kind == Choice::unknownByte) {
            if (!unknownFrom_) unknownFrom_ = at_;
            if (++at_ - *unknownFrom_ < unknownPieceBytes) continue;
            closeUnknown(data, dataBase);
            unknownGoesOn_ = true;
            continue;
        }
        closeUnknown(data, dataBase);
        const ItemKind kind = c.kind == Choice::frame ? ItemKind::frame : ItemKind::incomplete;
        deliver(frameItem(set_->frames()[c.index], kind, at_, here.first(c.length), detail_));
        at_ += c.length;
    }
    if (atEnd) closeUnknown(data, dataBase);
}

void Decoder::feed(std::span<const std::uint8_t> bytes, std::optional<std::uint32_t> ms) {
    if (bytes.empty()) return;
    if (ms) arrivals_.push_back(Arrival{base_ + pending_.size(), *ms});
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    scan(pending_, base_, false);
    const std::uint64_t keep = unknownFrom_ ? *unknownFrom_ : at_;
    if (keep - base_ < compactAfter) return;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(keep - base_));
    base_ = keep;
    // The arrival of the first byte kept stays: it gives that byte its time.
    arrivals_.erase(arrivals_.begin(), arrivals_.begin() + static_cast<std::ptrdiff_t>(arrivalAt_));
    arrivalAt_ = 0;
}

void Decoder::finish() { scan(pending_, base_, true); }

std::vector<Item> Decoder::take() { return std::exchange(items_, {}); }

void Decoder::take(std::vector<Item>& items) {
    items.clear();
    items.swap(items_);
}

std::vector<Item> decodeCapture(const FrameSet& frames, std::span<const std::uint8_t> bytes,
                                std::span<const Arrival> arrivals) {
    Decoder d(frames);
    d.arrivals_.assign(arrivals.begin(), arrivals.end());
    d.scan(bytes, 0, true);
    return d.take();
}

}  // namespace vorn::frames
