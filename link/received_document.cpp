/*
 * Applies received bytes to the document image by area: basic areas are copied raw into their
 * block, the others cleared and unpacked by the download code.
 */
#include "link/received_document.h"

#include <cstring>

#include "document/download_unpack.h"
#include "link/link_target.h"

namespace vorn {

void clearReceiveTarget(FrameFileImage& image, int areaCode) {
    if (isBasicArea(areaCode)) return;  // all 30 bytes are replaced
    clearDownloadTarget(image);
}

bool unpackReceived(FrameFileImage& image, const std::uint8_t* data, std::size_t size, int areaCode) {
    if (!isBasicArea(areaCode)) return unpackDownloadImage(image, std::span(data, size));
    // Tested before the copy, so short data leave image untouched; surplus bytes are ignored.
    if (size < basicBlockSize) return false;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&image) + basicBlockOffset, data, basicBlockSize);
    return true;
}

}  // namespace vorn
