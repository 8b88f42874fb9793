/*
 * Builds endless test traffic from a file's frames and serves it by appending or by index.
 * trafficFrames returns a list that is never empty, which appendNext needs for its modulo. byteAt
 * generates frames on demand into a buffer that forgetBefore trims; direct appendNext calls
 * advance the same counters, so mixing them with byteAt leaves gaps in the indexed bytes.
 */
#include "sim/tool/frame_traffic.h"

#include <algorithm>
#include <optional>

#include "document/frame_file.h"
#include "document/segment_kind.h"
#include "frames/frame_encoder.h"
#include "sim/tool/fail.h"

namespace sim_tool {
namespace {

constexpr std::size_t wrongCheckEvery = 7;
constexpr std::size_t cutEvery = 11;
constexpr std::size_t strayEvery = 13;
constexpr std::uint8_t strayBytes[] = {0x00, 0x55, 0xFF};

}  // namespace

void FrameTraffic::appendNext(std::deque<std::uint8_t>& out) {
    const vorn::frames::FrameWire& f = frames_[sent_ % frames_.size()];
    // Counts from 1, so frame 7 is the first with a wrong check, and frame 77 is both wrong and
    // cut.
    const std::size_t n = ++sent_;
    std::vector<std::vector<std::uint8_t>> arrays;
    for (const vorn::frames::WireSegment& s : f.segments) {
        if (!vorn::isArrayKind(s.kind)) continue;
        std::vector<std::uint8_t> values(s.size);
        for (std::uint8_t& v : values) v = element_++;
        arrays.push_back(std::move(values));
    }
    const std::vector<std::uint8_t> bytes = vorn::frames::encodeFrame(f, arrays, n % wrongCheckEvery == 0);
    // A 9-byte frame keeps 4 bytes; the minimum of 1 keeps a one-byte frame from vanishing.
    const std::size_t take = n % cutEvery == 0 ? std::max<std::size_t>(1, bytes.size() / 2) : bytes.size();
    out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
    if (n % strayEvery == 0) out.insert(out.end(), std::begin(strayBytes), std::end(strayBytes));
}

std::uint8_t FrameTraffic::byteAt(std::size_t k) {
    while (k >= aheadFrom_ + ahead_.size()) appendNext(ahead_);
    // k must not lie below aheadFrom_, or the unsigned subtraction wraps.
    return ahead_[k - aheadFrom_];
}

void FrameTraffic::forgetBefore(std::size_t k) {
    // Stops at an empty buffer, so aheadFrom_ never passes the bytes generated.
    while (aheadFrom_ < k && !ahead_.empty()) {
        ahead_.pop_front();
        ++aheadFrom_;
    }
}

std::vector<vorn::frames::FrameWire> trafficFrames(const std::string& option, const std::string& path,
                                                   vorn::frames::Direction direction) {
    vorn::FrameFileImage image{};
    std::optional<int> port;
    if (!vorn::loadFrameFile(path, image, port))
        fail(option + ": " + path + " cannot be read as a frame file");
    std::vector<vorn::frames::FrameWire> frames = vorn::frames::framesOf(image, direction);
    if (frames.empty())
        fail(option + ": " + path + " defines no " +
             (direction == vorn::frames::Direction::receive ? "receive frames" : "send frames"));
    return frames;
}

}  // namespace sim_tool
