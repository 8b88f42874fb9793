// The frame decoder on 1,000,000 bytes against the largest document's 64 frames (64 send frames
// of 8 ASCII constants of 31 characters each, 248 bytes on the wire): the whole capture at once,
// as the Frames window decodes it, and fed in chunks of 60 bytes, as the live lines of vornlink
// feed it. Three captures: frame traffic (whole frames, every 10th followed by a stray byte and
// every 25th cut in half), near misses (frames whose last character is wrong, one after the
// other) and noise. The 64 frames of that document are the same on the wire, so the decoder
// tries only the first; the same runs against 64 frames that differ only in their last
// character (each position then tries up to 64 of them) show its cost without that help.
// Printed: the best of five runs on one core, against the limit of 100 ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/cpu_time.h"
#include "document/frame_image.h"
#include "frames/frame_decoder.h"
#include "frames/frame_encoder.h"
#include "support/documents.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t captureBytes = 1'000'000;
constexpr double limitMs = 100.0;
constexpr std::size_t liveChunk = 60;

Bytes traffic(const vorn::frames::FrameSet& set) {
    Bytes out;
    for (std::size_t n = 0; out.size() < captureBytes; ++n) {
        const Bytes frame = vorn::frames::encodeFrame(set.frames()[n % set.frames().size()], {});
        const std::size_t take = n % 25 == 24 ? frame.size() / 2 : frame.size();
        out.insert(out.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(take));
        if (n % 10 == 9) out.push_back('x');
    }
    out.resize(captureBytes);
    return out;
}

Bytes nearMisses(const vorn::frames::FrameSet& set) {
    Bytes frame = vorn::frames::encodeFrame(set.frames()[0], {});
    frame.back() = '#';
    Bytes out;
    while (out.size() < captureBytes) out.insert(out.end(), frame.begin(), frame.end());
    out.resize(captureBytes);
    return out;
}

Bytes noise() {
    Bytes out(captureBytes);
    std::uint32_t x = 12345;
    for (std::uint8_t& b : out) {
        x = x * 1'103'515'245u + 12'345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return out;
}

// The best of five runs in ms, and the items of the last.
double bestOf(const std::function<std::size_t()>& run, std::size_t& items) {
    double best = 1e9;
    for (int k = 0; k < 5; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        items = run();
        best = std::min(
            best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

bool measure(const char* label, const vorn::frames::FrameSet& set, const Bytes& capture) {
    std::size_t whole = 0, live = 0;
    const double wholeMs =
        bestOf([&] { return vorn::frames::decodeCapture(set, capture, {}).size(); }, whole);
    const double liveMs = bestOf(
        [&] {
            vorn::frames::Decoder d(set);
            std::size_t n = 0;
            for (std::size_t at = 0; at < capture.size(); at += liveChunk) {
                d.feed(std::span(capture).subspan(at, std::min(liveChunk, capture.size() - at)), 0);
                n += d.take().size();
            }
            d.finish();
            return n + d.take().size();
        },
        live);
    const bool ok = wholeMs <= limitMs && liveMs <= limitMs && whole == live;
    std::printf("%-12s %7zu items: whole capture %6.1f ms, fed in %zu-byte chunks %6.1f ms%s\n", label, whole,
                wholeMs, liveChunk, liveMs, ok ? "" : "  OVER THE LIMIT OR DIFFERENT");
    return ok;
}

}  // namespace

int main() {
    vorn::FrameFileImage doc{};
    vorn::applyNewDocument(doc);
    testing_support::fillLargestDocument(doc);
    std::printf("frame decoder: %zu bytes against the 64 frames of the largest document, limit %.0f ms\n",
                captureBytes, limitMs);
    const double cpu0 = cpuSeconds();
    bool ok = true;
    for (const bool distinct : {false, true}) {
        if (distinct) {
            for (int k = 0; k < vorn::frameCountMax; ++k)
                doc.frames[k].segments[7].segData[30] = static_cast<char>(0x40 + k);
            std::printf("the same 64 frames, each with another last character:\n");
        }
        const vorn::frames::FrameSet set(doc, vorn::frames::Direction::send);
        ok = measure("traffic", set, traffic(set)) && ok;
        ok = measure("near misses", set, nearMisses(set)) && ok;
        ok = measure("noise", set, noise()) && ok;
    }
    std::printf("cpu %.2f s in all\n", cpuSeconds() - cpu0);
    return ok ? 0 : 1;
}
