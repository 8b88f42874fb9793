// The error codes a negative answer (NAK, two code digits, two check digits, EOT) carries, with
// their texts, and which exchanges know which code. A code an exchange does not know is reported
// by the position of EOT alone.
#pragma once

#include <cstdint>
#include <span>

#include "link/link_coding.h"

namespace vorn {

// The exchanges that report negative answers, as bits of NakText::knownBy.
enum class NakReader : unsigned {
    shortExchange = 1,  // connect, disconnect, Run, Stop, every block sent
    blockReceive = 2,   // the blocks of Read
    flashReceive = 4,   // the replies of the flash information and the mode read
};

struct NakText {
    std::uint8_t code;
    const char* text;
    unsigned knownBy;  // NakReader bits
};

std::span<const NakText> nakTexts();

// The message for the negative answer in buffer, as this exchange reports it (caption
// "Response NAK"): the text of its code, else "NAK occured !!" when EOT closes the answer in
// its sixth byte and "EOT : No response !!" when it does not.
const char* nakText(NakReader reader, const ResponseBuffer& buffer);

}  // namespace vorn
