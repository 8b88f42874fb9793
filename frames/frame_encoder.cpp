/*
 * Lays a frame out in one pass from header to tail, check places zeroed, noting where doubled
 * characters and tail entries landed. The check is then computed over those bytes and that layout
 * and written into the reserved places last, so filling it in moves nothing.
 */
#include "frames/frame_encoder.h"

#include "document/hex_digits.h"
#include "document/segment_kind.h"
#include "frames/block_check.h"

namespace vorn::frames {
namespace {

// Keeps a reference to the frame, which must outlive it. withCheck comes last because it moves the
// bytes out.
class Writer {
public:
    explicit Writer(const FrameWire& f) : f_(f) {}

    void literal(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }

    // A character inside a segment: the control character goes twice.
    void segmentChar(std::uint8_t c) {
        bytes_.push_back(c);
        if (!f_.controlChar || c != *f_.controlChar) return;
        // The index of the pair's second character, taken before it is appended: a control
        // character written at 5 records 6.
        layout_.extras.push_back(static_cast<std::uint32_t>(bytes_.size()));
        bytes_.push_back(c);
    }

    void array(const WireSegment& s, std::span<const std::uint8_t> values) {
        for (std::uint32_t k = 0; k < s.size; ++k) {
            const std::uint8_t v = k < values.size() ? values[k] : 0;
            if (s.kind == KindArrayNoConvert) {
                segmentChar(v);
                continue;
            }
            // Doubling looks at the hex characters, not at the value they spell.
            for (std::uint8_t c : hexChars(v)) segmentChar(c);
        }
    }

    void tail() {
        for (const TailEntry& t : f_.tail) {
            // Every tail entry gets a position, check or not, so tailAt shares its index with
            // f_.tail in withCheck.
            layout_.tailAt.push_back(static_cast<std::uint32_t>(bytes_.size()));
            if (t.check)
                bytes_.resize(bytes_.size() + f_.checkWidth(), 0);
            else
                bytes_.push_back(t.byte);
        }
        layout_.length = static_cast<std::uint32_t>(bytes_.size());
    }

    Expected expected() const { return expectedCheck(f_, bytes_, layout_); }

    std::vector<std::uint8_t> withCheck(std::uint8_t value) {
        const std::vector<std::uint8_t> chars = checkChars(f_, value);
        // Each check place gets the same characters, which must fill exactly the checkWidth bytes
        // that tail reserved.
        for (std::size_t j = 0; j < f_.tail.size(); ++j)
            if (f_.tail[j].check) std::copy(chars.begin(), chars.end(), bytes_.begin() + layout_.tailAt[j]);
        return std::move(bytes_);
    }

private:
    const FrameWire& f_;
    std::vector<std::uint8_t> bytes_;
    WireLayout layout_;
};

// The frame's bytes with its check places left at 00.
Writer unchecked(const FrameWire& f, std::span<const std::vector<std::uint8_t>> arrays) {
    Writer w(f);
    w.literal(f.header);
    std::size_t array = 0;
    for (const WireSegment& s : f.segments) {
        if (isConstKind(s.kind)) {
            for (std::uint8_t c : s.constant) w.segmentChar(c);
            continue;
        }
        w.array(s, array < arrays.size() ? std::span(arrays[array]) : std::span<const std::uint8_t>{});
        // Constants do not advance the index: in constant, array, array, the arrays take lists 0
        // and 1.
        ++array;
    }
    w.tail();
    return w;
}

}  // namespace

std::vector<std::uint8_t> encodeFrame(const FrameWire& f, std::span<const std::vector<std::uint8_t>> arrays,
                                      bool wrongCheck) {
    Writer w = unchecked(f, arrays);
    const Expected e = w.expected();
    // The cast wraps: a computed FF goes out as 00 with wrongCheck, and a missing value as 01.
    return w.withCheck(static_cast<std::uint8_t>(e.value.value_or(0) + (wrongCheck ? 1 : 0)));
}

EncodedFrame encodeFrameWithCheck(const FrameWire& f, std::span<const std::vector<std::uint8_t>> arrays,
                                  std::optional<std::uint8_t> check) {
    Writer w = unchecked(f, arrays);
    EncodedFrame out;
    // Without a check place a given check is ignored, and computed, formula and sent stay empty.
    if (f.hasCheck()) {
        Expected e = w.expected();
        out.computed = e.value;
        out.formula = std::move(e.formula);
        out.sent = check ? *check : out.computed.value_or(0);
    }
    out.bytes = w.withCheck(out.sent.value_or(0));
    return out;
}

}  // namespace vorn::frames
