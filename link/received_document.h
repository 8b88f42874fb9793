// What received data become in the document: the 30 basic-parameter bytes, or a download image
// unpacked into the frame records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/frame_image.h"

namespace vorn {

// Resets the parts of the frames that received frame data fill (areas 22 and 44).
void clearReceiveTarget(FrameFileImage& image, int areaCode);
// Puts received bytes into image: the 30 basic-parameter bytes, or a download image. False,
// with image untouched, when the bytes do not hold what the area needs (too short, more than
// 64 frames or 8 segments, a segment index above 7, an entry past the end).
bool unpackReceived(FrameFileImage& image, const std::uint8_t* data, std::size_t size, int areaCode);

}  // namespace vorn
