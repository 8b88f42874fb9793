#include "editor/input_rules.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "document/segment_kind.h"
#include "editor/text_codecs.h"

namespace vorn {
namespace {

constexpr int frameSizeMax = 256;
constexpr int arraysMax = 4;
constexpr std::size_t constantMax = segmentTextMax;
constexpr const char* frameCaption = "Input Error";

// In numbered mode the arrays are "SD1", "SD2", ... in order; in same-name mode every array
// repeats the first one's "SDn." designator.
std::optional<InputError> designatorsInOrder(const FrameRecord& r) {
    // Transmit frames (txRx 1) name their arrays "SD", the others "RD".
    const char prefix = r.txRx == 1 ? 'S' : 'R';
    enum class Mode { Undecided, SameName, Numbered } mode = Mode::Undecided;
    std::string remembered;
    int expectedDigit = 1;
    for (int n = 1; n <= segmentsPerFrame; ++n) {
        const SegmentDef& s = r.segments[n - 1];
        // Segments that are no arrays are skipped without using up a number, so arrays need not be
        // adjacent.
        if (!isArrayKind(s.segKind)) continue;
        const std::string_view data = fieldText(s.segData);
        // A bare prefix without a number is refused in either mode.
        bool ok = data != "SD" && data != "RD";
        if (ok && mode == Mode::Undecided) {
            // The first array decides the mode for the whole frame: exactly four characters such
            // as "SD2." select same-name mode, anything else numbered mode.
            const bool sameName = data.size() == 4 && data[0] == prefix && data[1] == 'D' && data[2] >= '1' &&
                                  data[2] <= '4' && data[3] == '.';
            if (sameName) {
                mode = Mode::SameName;
                remembered = std::string(data);
            } else {
                mode = Mode::Numbered;
                // In numbered mode the first array has to be number 1, so the next one expected is
                // 2.
                ok = data == std::string{prefix, 'D', '1'};
                expectedDigit = 2;
            }
        } else if (ok && mode == Mode::SameName) {
            ok = data == remembered;
        } else if (ok && mode == Mode::Numbered) {
            // For a transmit frame with "SD1", "SD2", "SD4" the third is compared with "SD3" and
            // refused. One digit is enough because checkFrameRecord limits the arrays to four
            // before it calls this function.
            ok = data == std::string{prefix, 'D', static_cast<char>('0' + expectedDigit)};
            ++expectedDigit;
        }
        if (!ok) return InputError{n, "Invalid Array", RuleField::text};
    }
    return std::nullopt;
}

}  // namespace

std::string inputErrorCaption(const InputError& e) {
    // Segment 0 marks an error of the frame as a whole, which gets the plain caption.
    if (e.segment == 0) return frameCaption;
    char caption[40];
    std::snprintf(caption, sizeof caption, "Input Error:%dth Segment", e.segment);
    return caption;
}

// Reads leading blanks, a sign and digits, stops at the first other character, and keeps the low 8
// bits: "12ab" gives 12, "300" gives 44, "-1" gives 255. An empty text or "256" gives 0, which
// checkFrameRecord refuses as an array size.
std::uint16_t arraySizeFromText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = (value * 10 + static_cast<unsigned>(text[i] - '0')) & 0xFF;
    if (negative) value = (0u - value) & 0xFF;
    return static_cast<std::uint16_t>(value);
}

std::optional<InputError> storeSegmentText(int n, unsigned kind, std::string_view text,
                                           std::uint16_t arraySize, SegmentDef& s) {
    s.segKind = static_cast<std::uint16_t>(kind);
    // Clears what a longer earlier text left behind. The text passed in must therefore not point
    // into this same array.
    std::memset(s.segData, 0, sizeof s.segData);
    switch (kind) {
    case KindConstAscii:
        if (text.empty()) return InputError{n, "Constant is not defined.", RuleField::text};
        // With at most 31 characters the text and its NUL fit the 32 bytes, so setFieldText cuts
        // nothing.
        if (text.size() > constantMax)
            return InputError{n, "ASCII Constant's Max input number is 31.", RuleField::text};
        setFieldText(s.segData, text);
        s.segSize = static_cast<std::uint16_t>(text.size());
        return std::nullopt;
    case KindConstHex: {
        // Room for 31 bytes and the zero after them.
        const int count = parseHexConstant(text, {reinterpret_cast<std::uint8_t*>(s.segData), constantMax});
        // A count of zero is the refusal signal, so a hex constant has at least one byte.
        if (count == 0) return InputError{n, "Invalid Constant.", RuleField::text};
        s.segSize = static_cast<std::uint16_t>(count);
        return std::nullopt;
    }
    case KindArrayConvert:
    case KindArrayNoConvert:
        if (text.size() > constantMax) return InputError{n, nullptr, RuleField::text};
        setFieldText(s.segData, text);
        s.segSize = arraySize;
        return std::nullopt;
    case KindNone:
        s.segSize = 0;
        return std::nullopt;
    // The two no-type kinds pass here with their data cleared and their size kept;
    // checkFrameRecord refuses them before the record can be stored.
    default:
        return std::nullopt;
    }
}

// Returns the first broken rule, so the order of the checks decides which message the user sees:
// name and direction, then each segment, then totals, then array names.
std::optional<InputError> checkFrameRecord(const FrameRecord& r) {
    if (fieldText(r.frameName).empty()) return InputError{0, "Frame Name is not defined.", RuleField::name};
    if (r.txRx == 0) return InputError{0, "Tx/Rx is not selected.", RuleField::txRx};
    int arrays = 0;
    int frameSize = 0;
    for (int n = 1; n <= segmentsPerFrame; ++n) {
        const SegmentDef& s = r.segments[n - 1];
        const unsigned kind = s.segKind;
        if (kind == KindArrayNoType)
            return InputError{n, "Data Type is not selected after selecting array", RuleField::kind};
        if (kind == KindConstNoType)
            return InputError{n, "Data Type is not selected after selecting CONST", RuleField::kind};
        if (isArrayKind(kind) && fieldText(s.segData).empty())
            return InputError{n, "Not defined in array and constant", RuleField::text};
        if (isArrayKind(kind) && s.segSize == 0) return InputError{n, "Invalid Array Size", RuleField::size};
        if (isArrayKind(kind)) ++arrays;
        if (kind == KindConstAscii || kind == KindConstHex || kind == KindArrayNoConvert)
            frameSize += s.segSize;
        // A converted array takes two bytes of the frame for each one of its size. A 10-byte
        // constant and a converted array of 100 make 210; a further converted array of 30 makes
        // 270, over the limit of 256.
        if (kind == KindArrayConvert) frameSize += 2 * s.segSize;
    }
    // Counts array segments of both kinds, not their sizes.
    if (arrays > arraysMax) return InputError{0, "You must not set array size larger than 4."};
    if (frameSize > frameSizeMax) return InputError{0, "Invalid Segment Size"};
    const std::string_view prefix = r.txRx == 1 ? "SD" : "RD";
    // A second pass, so the count and size limits are reported ahead of a wrong prefix.
    for (int n = 1; n <= segmentsPerFrame; ++n) {
        const SegmentDef& s = r.segments[n - 1];
        if (isArrayKind(s.segKind) && fieldText(s.segData).substr(0, 2) != prefix)
            return InputError{n, "Invalid Array", RuleField::text};
    }
    return designatorsInOrder(r);
}

}  // namespace vorn
