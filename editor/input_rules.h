// The segment editor's input rules, pure functions over records and texts, so that a frame
// definition that comes from elsewhere (vornlink's build) is judged exactly as the dialog's OK
// judges it; and the limits of the dialog's edits, within which every text it commits stays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/frame_image.h"

namespace vorn {

// The characters the segment editor's edits take: a frame's name (and the immediate response,
// which names a frame), the header's and the tail's control text, a segment's data text and an
// array's size.
constexpr int frameNameLimit = 15;
constexpr int listTextLimit = 40;
constexpr int segmentDataLimit = 62;
constexpr int segmentSizeLimit = 3;

// What a broken rule is about: the frame's name or Tx/Rx, its segments as a whole (their
// number, the frame's size), or one segment's kind, size or text (a constant's text, an array's
// data area name). A reader that names fields (vornlink's build) names the field from it.
enum class RuleField : std::uint8_t { name, txRx, segments, kind, size, text };

// The first rule a frame breaks: its message, the segment it concerns (1..8), or 0 for the rules
// on the whole frame, and the field. A null text is the one refusal that the dialog makes
// silently (an array data text of 32 characters or more).
struct InputError {
    int segment = 0;
    const char* text = nullptr;
    RuleField field = RuleField::segments;
};
// "Input Error", or "Input Error:%dth Segment" with the segment.
std::string inputErrorCaption(const InputError& e);

// Step 5 of the commit for segment n (1..8) of the given kind: the data text (and for arrays the
// size, already cut to its low 8 bits) stored into s as the kind requires. The refusal, if any.
std::optional<InputError> storeSegmentText(int n, unsigned kind, std::string_view text,
                                           std::uint16_t arraySize, SegmentDef& s);
// The size edit read as a decimal number: leading blanks and a sign, digits up to the first
// other character, none giving 0; only the low 8 bits are kept.
std::uint16_t arraySizeFromText(std::string_view text);
// The rules on the whole record, in their order; the first broken one.
std::optional<InputError> checkFrameRecord(const FrameRecord& r);

}  // namespace vorn
