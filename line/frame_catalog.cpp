/*
 * Holds names and wire forms by frame number, filled once on construction, and builds one-frame
 * sets on first demand. rebuild decodes through such a set.
 */
#include "line/frame_catalog.h"

namespace vorn::line {

FrameCatalog::FrameCatalog(const FrameFileImage& document) {
    for (int k = 0; k < frameCountMax; ++k) {
        names_.emplace_back(fieldText(document.frames[k].frameName));
        // Both tables get an entry for an unused frame too, so the frame number stays the index.
        wires_.push_back(names_.back().empty() ? std::nullopt : frames::frameWire(document.frames[k], k));
    }
}

const std::string& FrameCatalog::name(int k) const {
    static const std::string none;
    return k >= 0 && k < frameCountMax ? names_[static_cast<std::size_t>(k)] : none;
}

const frames::FrameSet* FrameCatalog::single(int k) const {
    if (k < 0 || k >= frameCountMax || !wires_[static_cast<std::size_t>(k)]) return nullptr;
    std::unique_ptr<frames::FrameSet>& set = singles_[k];
    // This const method writes to singles_ without a lock, so calls from several threads must take
    // turns.
    if (!set) set = std::make_unique<frames::FrameSet>(std::vector{*wires_[static_cast<std::size_t>(k)]});
    return set.get();
}

frames::Item FrameCatalog::rebuild(frames::ItemKind kind, int frame,
                                   std::span<const std::uint8_t> bytes) const {
    if (kind != frames::ItemKind::unknown)
        if (const frames::FrameSet* own = single(frame)) {
            std::vector<frames::Item> found = frames::decodeCapture(*own, bytes, {});
            // If the bytes split into several items or read as another kind, the plain item below
            // keeps the caller's kind.
            if (found.size() == 1 && found[0].kind == kind) return std::move(found[0]);
        }
    frames::Item item;
    item.kind = kind;
    item.length = bytes.size();
    item.frame = kind == frames::ItemKind::unknown ? -1 : frame;
    item.name = kind == frames::ItemKind::unknown ? "" : name(frame);
    item.bytes.assign(bytes.begin(), bytes.end());
    return item;
}

}  // namespace vorn::line
