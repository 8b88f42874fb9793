#include "monitor/frame_rows.h"

#include <algorithm>

namespace vorn {

bool isBadRow(const FrameRow& row) {
    return row.kind != frames::ItemKind::frame || row.verdict == frames::Verdict::bad;
}

FrameRows::FrameRows(const FrameFileImage& document, frames::Direction direction)
    : direction_(direction),
      set_(std::make_unique<frames::FrameSet>(document, direction)),
      decoder_(*set_),
      catalog_(document) {}

void FrameRows::feed(const CaptureChunk& c, std::span<const std::uint8_t> captured) {
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{c.offset} + c.count, captured.size());
    if (end <= fed_) return;
    decoder_.feed(captured.subspan(fed_, end - fed_), c.ms);
    fed_ = end;
}

void FrameRows::follow(const ChunkLog& chunks, std::span<const std::uint8_t> captured) {
    if (finished_) return;
    for (auto it = at_ ? chunks.from(*at_) : chunks.begin(); it != chunks.end(); ++it) {
        at_ = chunks.placeOf(it);
        feed(*it, captured);
    }
    take();
}

void FrameRows::finish(const ChunkLog& chunks, std::span<const std::uint8_t> captured) {
    if (finished_) return;
    follow(chunks, captured);
    decoder_.finish();
    take();
    finished_ = true;
}

void FrameRows::take() {
    for (const frames::Item& item : decoder_.take()) {
        FrameRow r;
        r.offset = static_cast<std::uint32_t>(item.offset);
        r.length = static_cast<std::uint32_t>(item.length);
        r.msFirst = item.msFirst.value_or(0);
        r.msLast = item.msLast.value_or(0);
        r.frame = static_cast<std::int8_t>(item.frame);
        r.kind = item.kind;
        r.verdict = item.check.verdict;
        if (item.beganAs) {
            r.beganAs = static_cast<std::int8_t>(item.beganAs->frame);
            r.beganAsLength = static_cast<std::uint32_t>(item.beganAs->length);
        }
        rows_.push_back(r);
        if (item.kind == frames::ItemKind::unknown) counts_.unknownBytes += item.length;
        if (item.kind == frames::ItemKind::incomplete) ++counts_.incomplete;
        if (item.kind != frames::ItemKind::frame) continue;
        ++counts_.frames;
        if (item.frame >= 0 && item.frame < frameCountMax)
            ++counts_.byNumber[static_cast<std::size_t>(item.frame)];
        if (item.check.verdict == frames::Verdict::bad) ++counts_.bad;
    }
}

frames::Item FrameRows::item(std::size_t i, std::span<const std::uint8_t> captured) const {
    const FrameRow& r = rows_.at(i);
    const std::size_t from = std::min<std::size_t>(r.offset, captured.size());
    const std::size_t length = std::min<std::size_t>(r.length, captured.size() - from);
    frames::Item item = catalog_.rebuild(r.kind, r.frame, captured.subspan(from, length));
    item.offset = r.offset;
    item.msFirst = r.msFirst;
    item.msLast = r.msLast;
    if (r.beganAs >= 0) item.beganAs = frames::BeganAs{r.beganAs, catalog_.name(r.beganAs), r.beganAsLength};
    return item;
}

std::string FrameRows::frameText(const FrameRow& row) const {
    if (row.kind == frames::ItemKind::unknown) return "unknown";
    return "#" + std::to_string(row.frame) + " " + catalog_.name(row.frame);
}

std::vector<std::pair<int, std::string>> FrameRows::framesLookedFor() const {
    std::vector<std::pair<int, std::string>> out;
    for (const frames::FrameWire& f : set_->frames())
        out.emplace_back(f.number, "#" + std::to_string(f.number) + " " + f.name);
    return out;
}

std::string FrameRows::countsText() const {
    std::string line = "Frames " + std::to_string(counts_.frames);
    std::string each;
    for (std::size_t k = 0; k < counts_.byNumber.size(); ++k)
        if (counts_.byNumber[k] != 0)
            each +=
                (each.empty() ? "#" : ", #") + std::to_string(k) + ": " + std::to_string(counts_.byNumber[k]);
    if (!each.empty()) line += " (" + each + ")";
    return line + "  Bad BCC " + std::to_string(counts_.bad) + "  Incomplete " +
           std::to_string(counts_.incomplete) + "  Unknown bytes " + std::to_string(counts_.unknownBytes);
}

}  // namespace vorn
