// The download image: the defined frames of workImage with their defined segments, chained by
// offsets, written to "frame.dwn" in the current directory and read back for the transfer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/ui.h"

namespace vorn {

constexpr const char* downloadFileName = "frame.dwn";

// The immediate-response references of workImage; at the first broken one shows its message
// ("Input Error:%dth Frame") and returns false.
bool checkImmediateResponses(ui::Window& owner);
// checkImmediateResponses, layoutDownloadImage, then writes "frame.dwn" (a new file that
// replaces the old one only when written whole; a link at that name is replaced, never
// followed). False after a message.
bool buildDownloadImage(ui::Window& owner);

// The frameDataLength + 2 bytes of "frame.dwn" that buildDownloadImage wrote for workImage.
// Nothing (after a message) when the file is missing or holds fewer bytes.
std::optional<std::vector<std::uint8_t>> readDownloadImage(ui::Window& owner);

}  // namespace vorn
