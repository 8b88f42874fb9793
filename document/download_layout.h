// The steps of the download image that work on workImage alone: the check of the
// immediate-response references and the layout pass that numbers segments and chains the
// defined frames. The frame-file save runs both before it writes; link/download_image writes
// the laid-out image to "frame.dwn".
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "document/frame_image.h"

namespace vorn {

// Bytes of one frame's entry in the download image: the fixed fields, then each defined
// segment whole, then tail, bcc and immediateResponse.
constexpr std::size_t entryHeadBytes = 32;
constexpr std::size_t entryTailBytes = 40;
constexpr std::size_t downloadHeadBytes = 4;  // frameDataLength, frameCount
constexpr std::size_t downloadImageMax = downloadHeadBytes + 64 * (entryHeadBytes + 8 * 38 + entryTailBytes);
static_assert(downloadImageMax == 24068);

// A broken immediate-response reference: the frame (0..63) that names it and what is wrong.
struct ImmediateResponseError {
    int frame;
    const char* text;
};
// The caption that goes with the text of frame k's (0..63) error: "Input Error:1th Frame".
std::string immediateResponseCaption(int frame);
// Every immediateResponse of workImage must name a frame whose segments are not arrays without
// conversion; the first reference that does not, in frame order.
std::optional<ImmediateResponseError> findImmediateResponseError();
// The reference of frame k (0..63) of the image alone: what is wrong with it, if anything.
const char* immediateResponseProblem(const FrameFileImage& image, int k);

// Writes frameDataLength, frameCount, nextFrameOffset, segmentCount, arrayCount and the
// segIndex of every segment in use into workImage (or the image given). Cannot fail.
void layoutDownloadImage();
void layoutDownloadImage(FrameFileImage& image);

}  // namespace vorn
