// Frame files: the 24,100 bytes of the document with the port factor in the first word.
#pragma once

#include <optional>
#include <string>

#include "document/frame_image.h"

namespace vorn {

// Reads the file into image. A shorter file gives the bytes it holds over the defaults of a
// new document (the frames it does not reach are not in use); a longer one gives its first
// 24,100 bytes; nothing of what image held before stays, not even behind a text terminator.
// comPortIndex is the port the file was saved with, nothing when the file is too short to hold
// the first word. False, with image and comPortIndex untouched, when the file cannot be read or
// is no regular file (a FIFO, a device, a folder: refused without being opened).
bool loadFrameFile(const std::string& path, FrameFileImage& image, std::optional<int>& comPortIndex);

// Writes the image with the port factor of comPortIndex in its first word, to a new file that
// replaces the old one only when it was written whole: a failed save keeps the old file.
bool saveFrameFile(const std::string& path, const FrameFileImage& image, int comPortIndex);

}  // namespace vorn
