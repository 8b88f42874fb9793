// The CRC-32 of zlib and of most checksum tools (reflected, polynomial 0xEDB88320, computed bit
// by bit), so that a record or a stored library can be compared with a file by hand.
#pragma once

#include <cstdint>
#include <span>

namespace vorn {

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace vorn
