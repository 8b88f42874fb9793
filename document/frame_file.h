// Frame files: the 24,100 bytes of the document with the port factor in the first word.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "document/frame_image.h"

namespace vorn {

// Reads the file into image. A shorter file gives the bytes it holds over the defaults of a
// new document (the frames it does not reach are not in use); a longer one gives its first
// 24,100 bytes; nothing of what image held before stays, not even behind a text terminator.
// comPortIndex is the port the file was saved with, nothing when the file is too short to hold
// the first word. False, with image and comPortIndex untouched, when the file cannot be read or
// is no regular file (a FIFO, a device, a folder: refused without being opened), and for a
// name that Windows keeps for a device (document/reserved_names.h), on every system.
bool loadFrameFile(const std::string& path, FrameFileImage& image, std::optional<int>& comPortIndex);
// Why loadFrameFile refused the file at path, in words for a message: "No such file or
// directory", "it is a folder", "the name is kept for a device", ...
std::string frameFileProblem(const std::string& path);
// The size of the file at path as a frame file to be opened: nothing for what loadFrameFile
// refuses by its name or kind (no such file, no regular file, a name kept for a device).
// Looks at the name only: nothing is opened.
std::optional<std::uintmax_t> frameFileCandidateSize(const std::string& path);

// The bytes of the frame file: the image with the port factor of comPortIndex in its first word.
std::unique_ptr<FrameFileImage> frameFileBytes(const FrameFileImage& image, int comPortIndex);
// Writes the image with the port factor of comPortIndex in its first word, to a new file that
// replaces the old one only when it was written whole: a failed save keeps the old file. The
// name is a document's (SaveKind::document, document/file_replace.h). A name that Windows keeps
// for a device is refused.
bool saveFrameFile(const std::string& path, const FrameFileImage& image, int comPortIndex);

}  // namespace vorn
