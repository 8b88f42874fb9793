/*
 * Shifts each byte through the reflected polynomial, starting from all ones and inverting the
 * result; empty input gives 0.
 */
#include "document/crc32.h"

namespace vorn {

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace vorn
