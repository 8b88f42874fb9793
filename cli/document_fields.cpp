/*
 * Turns tables, control texts and records into the strings and byte lists that messages and the
 * JSON use. Each markOf takes its record by value, so it clears words in a copy before the CRC-32
 * runs over all its bytes.
 */
#include "cli/document_fields.h"

#include <cstdio>
#include <cstring>

#include "document/crc32.h"
#include "editor/text_codecs.h"

namespace vorn::cli {

std::string namesOf(std::span<const Named> table) {
    std::string out;
    for (const Named& n : table) out += (out.empty() ? "\"" : ", \"") + std::string(n.name) + "\"";
    return out;
}

std::vector<std::uint8_t> parsedList(std::string_view text, std::span<const Mnemonic> table) {
    std::uint8_t list[8];
    // A text shorter than the list leaves end bytes behind it, so listBytesOf can find the end.
    std::memset(list, listEnd, sizeof list);
    parseControlText(text, table, list);
    return listBytesOf(list);
}

std::span<const std::uint8_t> bytesOf(const void* p, std::size_t n) {
    return std::span(static_cast<const std::uint8_t*>(p), n);
}

std::uint32_t markOf(BasicParams basic) {
    basic.frameDataLength = 0;
    basic.frameCount = 0;
    return crc32(bytesOf(&basic, sizeof basic));
}

std::uint32_t markOf(FrameRecord frame) {
    frame.nextFrameOffset = 0;
    frame.segmentCount = 0;
    frame.arrayCount = 0;
    for (SegmentDef& s : frame.segments) s.segIndex = 0;
    return crc32(bytesOf(&frame, sizeof frame));
}

std::string markText(std::uint32_t mark) {
    // Eight digits and the terminator.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(mark));
    return text;
}

}  // namespace vorn::cli
