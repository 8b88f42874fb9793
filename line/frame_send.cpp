/*
 * Turns typed text into array values and a check byte, and a frame number with these into the
 * bytes to send. parseAreaList cuts the text into parts for parseAreaValues, which reads each
 * element with elementValue. None of them looks at the document: whether an area exists and has
 * room is settled in prepareSend, by way of sendableFrame and checkAreas, before anything is
 * encoded.
 */
#include "line/frame_send.h"

#include <charconv>

#include "document/hex_digits.h"
#include "frames/block_check.h"

namespace vorn::line {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string frameName(int frame) { return "frame " + std::to_string(frame); }

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

bool checkAreas(const frames::FrameWire& f, const frames::AreaValues& values, std::string& error) {
    for (const auto& [area, elements] : values) {
        // No room means that the frame does not name the area, which gets a message of its own
        // listing the areas it does have.
        const std::size_t room = frames::elementsIn(f, area);
        if (room == 0) {
            const std::vector<std::string> areas = frames::areasOf(f);
            error = frameName(f.number) + " has no array " + area +
                    (areas.empty() ? " (it has no arrays)" : " (its arrays: " + joined(areas) + ")");
            return false;
        }
        // Fewer values than elements are accepted. With 3 elements in RD1, 2 values pass and 4 are
        // refused.
        if (elements.size() > room) {
            error = area + ": " + std::to_string(elements.size()) + " values for the " +
                    std::to_string(room) + " elements of " + frameName(f.number);
            return false;
        }
    }
    return true;
}

// What the user is told of the check: a value given in place of the computed one, or a rule we
// do not compute.
std::string checkNote(const frames::FrameWire& f, const frames::EncodedFrame& e, bool given) {
    if (!f.hasCheck()) return {};
    const std::string who = frameName(f.number) + ": ";
    // Reads e.sent without a test, so the encoder has to fill it whenever a check was given.
    if (given && e.computed)
        return who + "check " + vorn::hexText(*e.sent) + " sent instead of the computed " +
               vorn::hexText(*e.computed);
    if (!e.computed && !given) return who + e.formula + "; 00 sent (give the check byte to send another)";
    // Nothing is said when the computed check went out, or when the user gave one for a rule that
    // is not computed.
    return {};
}

}  // namespace

std::optional<std::uint8_t> elementValue(std::string_view text) {
    text = trimmed(text);
    int base = 10;
    // Only the 0x prefix changes the base, so 010 is ten. A bare "0x" is too short for this branch
    // and fails below, where the decimal reading stops at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    // from_chars stops at the first character it cannot use, so comparing end refuses "12a". "300"
    // parses but is over 255, and "-1" fails because v is unsigned.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || v > 255) return std::nullopt;
    return static_cast<std::uint8_t>(v);
}

bool parseAreaValues(std::string_view text, frames::AreaValues& into, std::string& error) {
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos || trimmed(text.substr(0, eq)).empty()) {
        error = "'" + std::string(text) + "' is not AREA=VALUE,VALUE,... (for example RD1=1,2,0x1F)";
        return false;
    }
    const std::string area(frames::areaOf(trimmed(text.substr(0, eq))));
    std::vector<std::uint8_t> values;
    std::string_view rest = text.substr(eq + 1);
    for (std::size_t k = 0;; ++k) {
        const std::size_t comma = rest.find(',');
        // Without a comma the count is npos and substr takes all that is left, so the last element
        // is read before the loop ends. An empty element is refused: "RD1=1,,2" fails at RD1[1].
        const std::string_view item = rest.substr(0, comma);
        const auto v = elementValue(item);
        if (!v) {
            error = area + "[" + std::to_string(k) + "]: '" + std::string(trimmed(item)) +
                    "' is no element value (0..255, in decimal or as 0x hex)";
            return false;
        }
        values.push_back(*v);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // The key is the form areaOf returns, so two spellings that it maps to one area count as given
    // twice. Nothing is stored until the whole text has parsed, so a refusal leaves the values as
    // they were.
    if (into.count(area)) {
        error = area + " is given twice";
        return false;
    }
    into[area] = std::move(values);
    return true;
}

bool parseAreaList(std::string_view text, frames::AreaValues& into, std::string& error) {
    while (true) {
        const std::size_t semi = text.find(';');
        // Parts are stored as they are read: with "RD1=1;RD2=x" the call fails but RD1 stays in
        // the values. A ';' at the end is refused too, as the empty part after it has no '='.
        if (!parseAreaValues(text.substr(0, semi), into, error)) return false;
        if (semi == std::string_view::npos) return true;
        text.remove_prefix(semi + 1);
    }
}

std::optional<std::uint8_t> checkValue(std::string_view text) {
    text = trimmed(text);
    // Exactly two characters are needed, so "7" and "0x7A" are both refused.
    if (text.size() != 2) return std::nullopt;
    return vorn::hexPair(static_cast<std::uint8_t>(text[0]), static_cast<std::uint8_t>(text[1]));
}

std::optional<frames::FrameWire> sendableFrame(const FrameFileImage& document, int frame,
                                               std::string& error) {
    if (frame < 0 || frame >= frameCountMax) {
        error = frameName(frame) + ": frames are numbered 0 to 63";
        return std::nullopt;
    }
    const FrameRecord& r = document.frames[frame];
    if (fieldText(r.frameName).empty()) {
        error = frameName(frame) + " is not in use";
        return std::nullopt;
    }
    auto f = frames::frameWire(r, frame);
    if (!f)
        error = frameName(frame) + " (" + std::string(fieldText(r.frameName)) + ") puts no bytes on the line";
    return f;
}

bool prepareSend(const FrameFileImage& document, const FrameSend& send, PreparedSend& out,
                 std::string& error) {
    const auto f = sendableFrame(document, send.frame, error);
    // The test of f comes first because checkAreas dereferences it. Up to the last refusal out is
    // not touched.
    if (!f || !checkAreas(*f, send.values, error)) return false;
    if (send.check && !f->hasCheck()) {
        error = frameName(send.frame) + " has no check place: a check byte does not apply";
        return false;
    }
    out.frame = send.frame;
    out.name = f->name;
    out.encoded = frames::encodeFrameWithCheck(*f, frames::arraysFromAreas(*f, send.values), send.check);
    // The note is made from the encoding result, so it has to follow the encoding.
    out.note = checkNote(*f, out.encoded, send.check.has_value());
    return true;
}

}  // namespace vorn::line
