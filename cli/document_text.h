// The frame document as readable text (vornlink dump without --json).
#pragma once

#include <string>

#include "cli/json_fields.h"
#include "document/frame_image.h"

namespace vorn::cli {

// The file's bytes as text: port, channel, basic parameters by name and value, and every frame in
// use with its header, segments, tail, BCC settings and immediate response, from the file and
// its JSON (documentToJson). For a terminal every byte of a text outside 0x20..0x7E is shown as
// \xNN, so that a name holding an escape sequence cannot act on the terminal.
std::string documentText(const FrameFileImage& file, Json doc, bool terminal = false);

}  // namespace vorn::cli
