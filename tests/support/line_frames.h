// A small document for the tests of the PC's side of a channel's line: what the module receives
// (the PC sends) and what it sends (the PC receives).
//   #0 REQ     receive  STX 'R' RD1[2] (hex digits) ETX [BCC]  SUM 1 over H[1]~T[0]
//   #1 WEIGHT  send     STX 'W' SD1[2] (hex digits) ETX [BCC]  SUM 1 over H[1]~T[0]
//   #2 MULFR   receive  STX 'M' ETX [BCC]                      MUL 1 (not computed)
//   #3 PLAIN   receive  ENQ 'P' RD1[1] (the byte itself)       no check
//   #6 EMPTY   receive  nothing on the wire
#pragma once

#include "support/frame_defs.h"

namespace testing_support {

inline vorn::FrameFileImage lineDocument() {
    constexpr std::uint8_t STX = 0x02, ETX = 0x03, ENQ = 0x05, BCC = vorn::bccMarker;
    vorn::FrameFileImage doc = documentOf({
        frameRecord("REQ", 2, {STX}, {ascii("R"), convertArray("RD1", 2)}, {ETX, BCC}, Check{BccRule::sum1}),
        frameRecord("WEIGHT", 1, {STX}, {ascii("W"), convertArray("SD1", 2)}, {ETX, BCC},
                    Check{BccRule::sum1}),
        frameRecord("MULFR", 2, {STX}, {ascii("M")}, {ETX, BCC}, Check{BccRule::mul1}),
        frameRecord("PLAIN", 2, {ENQ}, {ascii("P"), rawArray("RD1", 1)}, {}),
    });
    doc.frames[6] = frameRecord("EMPTY", 2, {}, {}, {});
    return doc;
}

}  // namespace testing_support
