// Frames of workImage and byte strings for tests of the download image and frame files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/frame_image.h"

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// A little-endian word.
inline Bytes word(std::uint16_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}
// Text in a fixed array of n bytes, zero-filled behind it.
inline Bytes text(std::string_view s, std::size_t n) {
    Bytes b(s.begin(), s.end());
    b.resize(n, 0);
    return b;
}
inline Bytes fill(std::uint8_t value, std::size_t n) { return Bytes(n, value); }
// The bcc block of a new document: Default rule, mask & 0xFF, ASCII, H[1]~T[0].
inline Bytes defaultBcc() { return {1, 1, 0xFF, 1, 'H', '[', 1, ']', '~', 'T', '[', 0, ']', 0, 0, 0}; }

// Defines frame k of workImage: its name and, by position, the segKind of each segment
// (0 = none). A segment in use gets the data text "S<position>" of size 2.
inline void defineFrame(int k, std::string_view name, const std::vector<std::uint16_t>& kinds = {},
                        std::string_view immediateResponse = {}) {
    vorn::FrameRecord& f = vorn::workImage->frames[k];
    vorn::setFieldText(f.frameName, name);
    int i = 0;
    for (std::uint16_t kind : kinds) {
        vorn::SegmentDef& s = f.segments[i];
        s.segKind = kind;
        if (kind != 0) {
            vorn::setFieldText(s.segData, "S" + std::to_string(i));
            s.segSize = 2;
        }
        ++i;
    }
    vorn::setFieldText(f.immediateResponse, immediateResponse);
}

inline Bytes imageBytes(const vorn::FrameFileImage& image) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&image);
    return Bytes(p, p + sizeof image);
}

}  // namespace testing_support
