// The frame document as readable text (vornlink dump without --json).
#pragma once

#include <string>

#include "document/frame_image.h"

namespace vorn::cli {

// The file's bytes as text: port, channel, basic parameters by name and value, and every frame in
// use with its header, segments, tail, BCC settings and immediate response.
std::string documentText(const FrameFileImage& file);

}  // namespace vorn::cli
