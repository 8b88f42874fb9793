/*
 * Writes decoded items, segment values and check outcomes as text and keeps no state between
 * calls. itemLine, itemBody and appendItemLine go through the same append helpers, so the forms of
 * one item agree. The helpers add to the caller's string, which lets many lines share one buffer.
 * countsLine and itemsCsv walk a whole list in one pass and build their own strings.
 */
#include "frames/item_text.h"

#include <charconv>
#include <map>

#include "document/hex_digits.h"
#include "document/segment_kind.h"
#include "frames/names.h"

namespace vorn::frames {
namespace {

// A constant as text (ASCII) or hexadecimal digits; an array's designator and elements in
// decimal: "RD1: 1 2 3".
std::string segmentValueText(const SegmentValue& s) {
    if (s.kind == KindConstAscii) return std::string(s.values.begin(), s.values.end());
    if (s.kind == KindConstHex) return hexText(s.values, "");
    std::string out = s.designator + ":";
    // Each byte goes to to_string as an int, so 0x1F is written as 31. Any kind that is neither
    // constant comes here and is written as an array.
    for (std::uint8_t v : s.values) out += " " + std::to_string(v);
    return out;
}

void appendNumber(std::string& out, std::uint64_t n) {
    // The largest 64-bit value has 20 digits, so to_chars cannot run out of room and its error
    // code is not looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

void appendTime(std::string& out, const Item& item) {
    // What counts is whether a time is present, not its value, so an item at 0 ms still shows its
    // time.
    if (item.msFirst) {
        appendNumber(out, *item.msFirst);
        out += " ms";
        return;
    }
    out += "byte ";
    appendNumber(out, item.offset);
}

void appendBody(std::string& out, const Item& item, std::string_view name) {
    // This must come before the frame number: an unknown item can carry frame -1, which the
    // unsigned cast below would print as 18446744073709551615.
    if (item.kind == ItemKind::unknown) {
        out += "unknown  ";
        appendHex(out, item.bytes, true);
        return;
    }
    out += '#';
    appendNumber(out, static_cast<std::uint64_t>(item.frame));
    out += ' ';
    out += name;
    out += "  ";
    appendHex(out, item.bytes, true);
    // Returning here keeps an incomplete frame from showing a verdict.
    if (item.kind == ItemKind::incomplete) {
        out += "  incomplete";
        return;
    }
    if (item.check.verdict == Verdict::none) return;
    out += "  BCC ";
    out += verdictText(item.check.verdict);
}

std::string optionalNumber(const std::optional<std::uint32_t>& v) { return v ? std::to_string(*v) : ""; }

std::string csvCheck(const Item& item) {
    if (item.kind == ItemKind::frame) return verdictText(item.check.verdict);
    return kindText(item.kind);
}

}  // namespace

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        // A quote inside the field is doubled, so a"b comes out as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string itemLine(const Item& item) {
    std::string line;
    appendItemLine(line, item, item.name);
    return line;
}

std::string itemBody(const Item& item) {
    std::string line;
    appendBody(line, item, item.name);
    return line;
}

void appendItemLine(std::string& out, const Item& item, std::string_view name) {
    appendTime(out, item);
    out += "  ";
    appendBody(out, item, name);
}

std::string unknownRunText(const Item& item) {
    const std::string bytes = std::to_string(item.length) + (item.length == 1 ? " byte" : " bytes");
    const std::string from = "from offset " + std::to_string(item.offset);
    if (!item.beganAs) return bytes + " that no frame starts with, " + from;
    return bytes + " " + from + " that began as #" + std::to_string(item.beganAs->frame) + " " +
           item.beganAs->name + ", cut short after " + std::to_string(item.beganAs->length) +
           (item.beganAs->length == 1 ? " byte" : " bytes");
}

const char* segmentKindText(std::uint16_t kind) {
    // nameOf gives nullptr for a kind outside its table, and segmentLine could not append that to
    // a string.
    const char* name = nameOf(kindNames, kind);
    return name ? name : "none";
}

std::string segmentLine(const SegmentValue& s) {
    std::string value = segmentValueText(s);
    if (s.kind == KindConstAscii) value = "\"" + value + "\"";
    return "SG" + std::to_string(s.number) + " " + segmentKindText(s.kind) + " " + value;
}

std::string checkLine(const CheckOutcome& c) {
    if (c.verdict == Verdict::none) return {};
    std::string line = std::string("BCC ") + verdictText(c.verdict) + ":";
    if (c.found) line += " found " + hexText(*c.found);
    // place counts from 0, so a place of 1 with two places is written "2 of 2".
    if (c.found && c.places > 1)
        line += " in check place " + std::to_string(c.place + 1) + " of " + std::to_string(c.places);
    if (c.expected) line += ", expected " + hexText(*c.expected);
    return line + " (" + c.formula + ")";
}

std::string countsLine(std::span<const Item> items) {
    std::map<int, std::size_t> byNumber;
    std::size_t frames = 0, bad = 0, incomplete = 0;
    std::uint64_t unknownBytes = 0;
    // Only complete frames reach the total and the counts by number. A bad frame #3, an incomplete
    // #3 and an unknown run of 2 bytes give "Frames 1 (#3: 1)  Bad BCC 1  Incomplete 1  Unknown
    // bytes 2".
    for (const Item& item : items) {
        if (item.kind == ItemKind::unknown) unknownBytes += item.length;
        if (item.kind == ItemKind::incomplete) ++incomplete;
        if (item.kind != ItemKind::frame) continue;
        ++frames;
        ++byNumber[item.frame];
        if (item.check.verdict == Verdict::bad) ++bad;
    }
    std::string line = "Frames " + std::to_string(frames);
    std::string each;
    for (const auto& [number, count] : byNumber)
        each += (each.empty() ? "" : ", ") + ("#" + std::to_string(number)) + ": " + std::to_string(count);
    if (!each.empty()) line += " (" + each + ")";
    return line + "  Bad BCC " + std::to_string(bad) + "  Incomplete " + std::to_string(incomplete) +
           "  Unknown bytes " + std::to_string(unknownBytes);
}

std::string itemsCsv(std::span<const Item> items) {
    std::string out = "ms_first,ms_last,offset,length,frame,name,check,hex\n";
    for (const Item& item : items) {
        // A missing time or a negative frame leaves its column empty but keeps the comma, so the
        // columns stay in step with the header.
        out += optionalNumber(item.msFirst) + "," + optionalNumber(item.msLast) + "," +
               std::to_string(item.offset) + "," + std::to_string(item.length) + "," +
               (item.frame >= 0 ? std::to_string(item.frame) : "") + "," + csvField(item.name) + "," +
               csvCheck(item) + "," + hexText(item.bytes, "") + "\n";
    }
    return out;
}

}  // namespace vorn::frames
