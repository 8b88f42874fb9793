// The codes of SegmentDef::segKind. Codes 4 and 7 exist only while the segment editor examines a
// new record: the input rules refuse them, so they are never stored.
#pragma once

#include <cstdint>

namespace vorn {

enum SegmentKind : std::uint16_t {
    KindNone = 0,
    KindConstAscii = 1,
    KindArrayConvert = 2,
    KindArrayNoConvert = 3,
    KindArrayNoType = 4,
    KindConstHex = 5,
    KindConstNoType = 7,
};

constexpr bool isArrayKind(unsigned kind) { return kind == KindArrayConvert || kind == KindArrayNoConvert; }
constexpr bool isConstKind(unsigned kind) { return kind == KindConstAscii || kind == KindConstHex; }

}  // namespace vorn
