// The names of a frame definition's coded values, as the decoder's lines and vornlink's JSON
// write them: the block check's rule and mask operator, the segment kinds.
#pragma once

#include <cstddef>

#include "document/bcc_codes.h"
#include "document/segment_kind.h"

namespace vorn::frames {

// A value and its name.
struct Named {
    int value;
    const char* name;
};

constexpr Named kindNames[] = {{KindConstAscii, "const-ascii"},
                               {KindConstHex, "const-hex"},
                               {KindArrayConvert, "array-convert"},
                               {KindArrayNoConvert, "array-no-convert"}};
constexpr Named ruleNames[] = {{codeOf(BccRule::defaultRule), "Default"}, {codeOf(BccRule::sum1), "SUM 1"},
                               {codeOf(BccRule::sum2), "SUM 2"},          {codeOf(BccRule::xor1), "XOR 1"},
                               {codeOf(BccRule::xor2), "XOR 2"},          {codeOf(BccRule::mul1), "MUL 1"},
                               {codeOf(BccRule::mul2), "MUL 2"}};
constexpr Named maskNames[] = {
    {codeOf(MaskOp::bitAnd), "&"}, {codeOf(MaskOp::bitOr), "|"}, {codeOf(MaskOp::bitXor), "^"}};

// The value's name in the table; nullptr for a value without one.
template <std::size_t N>
constexpr const char* nameOf(const Named (&table)[N], int value) {
    for (const Named& n : table)
        if (n.value == value) return n.name;
    return nullptr;
}

}  // namespace vorn::frames
