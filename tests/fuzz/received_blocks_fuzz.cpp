// Any bytes as the data of a block reception: unpacked as basic parameters or as frame data,
// never reading past them or writing past the image.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "link/received_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const auto image = std::make_unique<vorn::FrameFileImage>();
    const int area = data[0] & 1 ? 22 : 11;
    vorn::unpackReceived(*image, data + 1, size - 1, area);
    return 0;
}
