// The document's frames as the line names them: each frame's name and wire form by its number,
// and a set of that one frame, which reads back what was sent as it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/frame_image.h"
#include "frames/frame_decoder.h"

namespace vorn::line {

class FrameCatalog {
public:
    explicit FrameCatalog(const FrameFileImage& document);
    FrameCatalog(const FrameCatalog&) = delete;
    FrameCatalog& operator=(const FrameCatalog&) = delete;

    // The frame list's name of frame k ("" for one not in use or outside 0..63).
    const std::string& name(int k) const;
    // The set of frame k alone; nothing for a frame not in use or without bytes.
    const frames::FrameSet* single(int k) const;
    // An item made anew from its kind, frame and bytes, as the decoder made it.
    frames::Item rebuild(frames::ItemKind kind, int frame, std::span<const std::uint8_t> bytes) const;

private:
    std::vector<std::string> names_;
    std::vector<std::optional<frames::FrameWire>> wires_;
    mutable std::map<int, std::unique_ptr<frames::FrameSet>> singles_;
};

}  // namespace vorn::line
