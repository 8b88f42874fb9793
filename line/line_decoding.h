// The line's chunks made into timeline items. Received bytes are read against the document's
// send frames (what the module sends), as they come; a frame sent by the PC is named as the
// frame it was sent as, bytes sent as they stand are read against the receive frames (what the
// module expects). The engine feeds it live, and a saved line log replayed through it gives the
// same items.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "document/frame_image.h"
#include "frames/frame_decoder.h"
#include "line/frame_catalog.h"
#include "line/line_chunk.h"

namespace vorn::line {

class LineDecoding {
public:
    explicit LineDecoding(const FrameFileImage& document);
    LineDecoding(const LineDecoding&) = delete;
    LineDecoding& operator=(const LineDecoding&) = delete;

    void add(const LineChunk& chunk);
    // The end of the session: what waits becomes an incomplete frame or an unknown run.
    void finish();
    // The items completed since the last call: sent ones at once, received ones in order.
    std::vector<LineItem> take();

    // Received bytes that are not yet part of an item: when the first of them came.
    std::optional<std::int64_t> pendingSinceUs() const;
    std::uint64_t byteCount(Way way) const { return way == Way::in ? inFed_ : outBytes_; }

private:
    void takeReceived();
    std::int64_t arrivalUs(std::uint64_t offset) const;

    FrameCatalog catalog_;
    frames::FrameSet received_;  // the send frames
    frames::FrameSet sentRaw_;   // the receive frames
    frames::Decoder inDecoder_;
    struct Arrival {
        std::uint64_t offset;
        std::int64_t us;
    };
    std::deque<Arrival> arrivals_;  // of received bytes not yet all in items
    std::uint64_t inFed_ = 0;
    std::uint64_t inTaken_ = 0;
    std::uint64_t outBytes_ = 0;
    std::vector<LineItem> items_;
};

}  // namespace vorn::line
