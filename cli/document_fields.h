// What vornlink's dump and build of a frame document share: the format's name and versions, the
// names of the values that have one, and dump's mark on a record outside the editor's rules.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_fields.h"
#include "document/bcc_codes.h"
#include "document/frame_image.h"
#include "document/segment_kind.h"
#include "editor/text_codecs.h"
#include "frames/names.h"

namespace vorn::cli {

inline constexpr const char* formatName = "vorn-frame-document";
// dump writes version 2, whose frames are numbered 0..63 as the editor's frame list numbers
// them; build reads it and version 1, whose frames are numbered 1..64, as is a document that
// gives no version (they were written before version 2). Segments are numbered 1..8 in both.
inline constexpr int formatVersion = 2;
inline constexpr int firstFormatVersion = 1;
constexpr int firstFrameNumber(long long version) { return version == firstFormatVersion ? 1 : 0; }
// A value and its name in the JSON; a value without a name is written as its number. The
// segment kinds, the check's rules and mask operators are named as the decoder names them.
using frames::kindNames;
using frames::maskNames;
using frames::Named;
using frames::ruleNames;

constexpr Named txRxNames[] = {{1, "Tx"}, {2, "Rx"}};
constexpr Named dataTypeNames[] = {{codeOf(BccDataType::ascii), "ASCII"}, {codeOf(BccDataType::hex), "Hex"}};
constexpr Named complementNames[] = {{codeOf(Complement::none), "none"},
                                     {codeOf(Complement::ones), "one's"},
                                     {codeOf(Complement::twos), "two's"}};
constexpr Named sideNames[] = {{232, "RS232 side"}, {422, "RS422 side"}};
constexpr Named monitorEntryNames[] = {{0, "4x32"}, {1, "16x20"}};
constexpr Named type232Names[] = {{1, "Null Modem"}, {2, "Dial-Up Modem"}, {3, "Dedicated Modem"}};
constexpr Named type422Names[] = {{1, "RS 422"}, {2, "RS 485"}};
constexpr Named parityNames[] = {{0, "None"}, {0x20, "Odd"}, {0x60, "Even"}};
constexpr int baudRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 76800};
constexpr int rs422OnlyBaudRate = 76800;
constexpr long long stationMax = stationCount - 1;  // the Station list: "00" to "31"

template <std::size_t N>
Json named(const Named (&table)[N], int value) {
    if (const char* name = frames::nameOf(table, value)) return name;
    return value;
}

// "\"a\", \"b\"": the names of a table, for a message.
std::string namesOf(std::span<const Named> table);

std::span<const std::uint8_t> bytesOf(const void* p, std::size_t n);
// The bytes that a control text stores in a header or tail list.
std::vector<std::uint8_t> parsedList(std::string_view text, std::span<const Mnemonic> table);

// dump's mark on a record (the basic parameters or a frame) that breaks a rule of the editor's:
// the CRC-32 of its bytes as dumped, without the layout words, which the layout of the other
// frames changes. build takes such a record as it stands while its fields and raw still give
// those bytes; once edited, every rule applies to it again.
inline constexpr const char* markField = "asDumped";
std::uint32_t markOf(BasicParams basic);
std::uint32_t markOf(FrameRecord frame);
// The mark as dump writes it: 8 hex digits.
std::string markText(std::uint32_t mark);

}  // namespace vorn::cli
