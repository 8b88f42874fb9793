// The commit of the segment editor: builds a FrameRecord from the dialog's controls, checks it
// against the input rules in their fixed order and stores it into workImage only when all hold.
// The rules themselves are pure functions over records and texts, so that a frame definition
// that comes from elsewhere (vornlink's build) is judged exactly as the dialog judges it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/frame_image.h"
#include "platform/ui/ui.h"

namespace vorn {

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

// Builds, checks and stores frame k; false after the message of the first broken rule.
bool commitEditedFrame(ui::Window& dlg, int k);
// The rules on the whole record; shows the message of the first broken rule (owned by dlg).
bool validateFrameRecord(ui::Window& dlg, const FrameRecord& r);

}  // namespace vorn
