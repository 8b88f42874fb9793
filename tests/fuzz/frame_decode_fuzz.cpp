// Any two frame records and any capture: the decoder's items cover the capture exactly, each
// with its own bytes, and fed in chunks it gives what it gives on the whole capture; the items'
// texts are built too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "document/frame_image.h"
#include "frames/frame_decoder.h"
#include "frames/item_text.h"

namespace {

bool sameItems(const std::vector<vorn::frames::Item>& a, const std::vector<vorn::frames::Item>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].kind != b[k].kind || a[k].offset != b[k].offset || a[k].bytes != b[k].bytes ||
            a[k].frame != b[k].frame || a[k].check.verdict != b[k].check.verdict ||
            a[k].msFirst != b[k].msFirst || a[k].msLast != b[k].msLast)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is both the capture and, over a new document's, the first bytes of frames 0 and
    // 1, both kept in use: short inputs already give a header, segments and a tail.
    vorn::FrameFileImage doc{};
    vorn::applyNewDocument(doc);
    std::memcpy(static_cast<void*>(&doc.frames[0]), data, std::min(size, 2 * sizeof(vorn::FrameRecord)));
    for (vorn::FrameRecord& f : {std::ref(doc.frames[0]), std::ref(doc.frames[1])})
        if (f.frameName[0] == '\0') f.frameName[0] = 'F';
    const std::size_t chunk = size > 0 ? data[0] % 16 + 1 : 1;
    const std::span<const std::uint8_t> capture(data, size);
    const vorn::frames::FrameSet set(doc, vorn::frames::Direction::both);

    std::vector<vorn::frames::Arrival> arrivals;
    for (std::size_t at = 0; at < capture.size(); at += chunk)
        arrivals.push_back({at, static_cast<std::uint32_t>(at * 3)});
    const std::vector<vorn::frames::Item> whole = vorn::frames::decodeCapture(set, capture, arrivals);
    std::uint64_t next = 0;
    for (const vorn::frames::Item& item : whole) {
        if (item.offset != next || item.length == 0 || item.bytes.size() != item.length ||
            std::memcmp(item.bytes.data(), capture.data() + item.offset, item.length) != 0)
            std::abort();
        next += item.length;
        (void)vorn::frames::itemLine(item);
        for (const auto& s : item.segments) (void)vorn::frames::segmentLine(s);
        (void)vorn::frames::checkLine(item.check);
    }
    if (next != capture.size()) std::abort();
    (void)vorn::frames::countsLine(whole);
    (void)vorn::frames::itemsCsv(whole);

    vorn::frames::Decoder d(set);
    std::vector<vorn::frames::Item> fed;
    for (std::size_t at = 0; at < capture.size(); at += chunk) {
        d.feed(capture.subspan(at, std::min(chunk, capture.size() - at)), static_cast<std::uint32_t>(at * 3));
        for (auto& item : d.take()) fed.push_back(std::move(item));
    }
    d.finish();
    for (auto& item : d.take()) fed.push_back(std::move(item));
    if (!sameItems(whole, fed)) std::abort();
    return 0;
}
