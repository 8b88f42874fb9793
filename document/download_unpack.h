// A download image (frame data as Write sends it and the module keeps it) unpacked into the
// frame records of a document: the editor's Read puts what the module holds into the document,
// and the simulated module reads its own frame data so.
#pragma once

#include <cstdint>
#include <span>

#include "document/frame_image.h"

namespace vorn {

// Resets what a download image fills: frameDataLength, frameCount and, in every frame record,
// txRx, the chain offset, name, header, counts, segments, tail, the check's rule and the
// immediate response. The rest of the check settings stay.
void clearDownloadTarget(FrameFileImage& image);
// Puts the download image's frames into image, frame j of the image into record j, each segment
// at its own index. False, with image untouched, when the bytes do not hold a download image
// (too short, more than 64 frames or 8 segments, a segment index above 7, an entry past the end).
bool unpackDownloadImage(FrameFileImage& image, std::span<const std::uint8_t> data);

}  // namespace vorn
