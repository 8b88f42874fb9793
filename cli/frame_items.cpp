/*
 * Picks the frame definitions to look for and renders decoded items for output. JSON has a single
 * writer, appendItemJson, which streams text through JsonText; itemJson parses that same text, so
 * the two forms cannot drift apart. Terminal lines take another path, through escapedText, which
 * leaves printable ASCII only.
 */
#include "cli/frame_items.h"

#include <charconv>
#include <cstdio>

#include "cli/frame_files.h"
#include "cli/output.h"
#include "document/hex_digits.h"
#include "document/segment_kind.h"
#include "frames/item_text.h"

namespace vorn::cli {
namespace {

// An empty or unrecognised text gives the fallback.
frames::Direction directionOf(const std::string& text, frames::Direction fallback) {
    if (text == "rx") return frames::Direction::receive;
    if (text == "tx") return frames::Direction::send;
    if (text == "both") return frames::Direction::both;
    return fallback;
}

// JSON written straight into text, as the JSON library's compact dump writes the same object.
class JsonText {
public:
    explicit JsonText(std::string& out) : out_(out) {}

    // Writes the comma before each key but the first of its object, so callers never place commas
    // between members. Elements of an array have no key and need comma().
    JsonText& key(const char* name) {
        out_ += first_ ? "\"" : ",\"";
        out_ += name;
        out_ += "\":";
        first_ = false;
        return *this;
    }
    void open(char bracket) {
        out_ += bracket;
        // One flag serves all depths: opening clears the way for a first key, and close() marks
        // the outer object as already having a member. In {"a":{"b":1},"c":2} b gets no comma, and
        // c gets one because the inner close reset the flag.
        first_ = true;
    }
    void close(char bracket) {
        out_ += bracket;
        first_ = false;
    }
    void null() { out_ += "null"; }
    void comma() { out_ += ','; }
    void number(std::uint64_t n) {
        // The largest 64-bit number has 20 digits, so to_chars always fits; it writes no
        // terminating zero, hence the append up to its end pointer.
        char digits[24];
        out_.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    }
    // A text of bytes, each byte from 0x80 up as the character of that code (bytesToUtf8).
    void bytesText(std::string_view bytes) {
        out_ += '"';
        for (const char ch : bytes) escaped(static_cast<unsigned char>(ch));
        out_ += '"';
    }
    void hex(std::span<const std::uint8_t> bytes) {
        out_ += '"';
        vorn::appendHex(out_, bytes, false);
        out_ += '"';
    }
    void optionalHex(const std::optional<std::uint8_t>& v) {
        // Views the single byte inside the optional as a span of one, so it is written in the same
        // form as longer runs.
        if (v) return hex(std::span(&*v, 1));
        null();
    }
    void optionalNumber(const std::optional<std::uint32_t>& v) {
        if (v) return number(*v);
        null();
    }

private:
    void escaped(unsigned char b) {
        static constexpr char shortForm[] = "btn\0fr";  // 08..0D, 0B has none
        if (b == '"' || b == '\\') {
            out_ += '\\';
            out_ += static_cast<char>(b);
        } else if (b >= 0x08 && b <= 0x0D && b != 0x0B) {
            out_ += '\\';
            out_ += shortForm[b - 0x08];
        } else if (b < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", b);
            out_ += code;
        } else if (b < 0x80) {
            out_ += static_cast<char>(b);
        } else {
            // Two bytes of UTF-8 hold any value up to 0xFF: 0xE9 becomes 0xC3 0xA9. The output is
            // thus valid UTF-8 whatever bytes a name holds.
            out_ += static_cast<char>(0xC0 | (b >> 6));
            out_ += static_cast<char>(0x80 | (b & 0x3F));
        }
    }

    std::string& out_;
    bool first_ = true;
};

// The type of "value" follows the kind: an array of numbers for array kinds, a text for constant
// ASCII, and hex for the rest. Only array kinds carry a designator.
void segmentJson(JsonText& j, const frames::SegmentValue& s) {
    j.open('{');
    j.key("number").number(static_cast<std::uint64_t>(s.number));
    j.key("kind").bytesText(frames::segmentKindText(s.kind));
    if (isArrayKind(s.kind)) {
        j.key("designator").bytesText(s.designator);
        j.key("value").open('[');
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            if (k > 0) j.comma();
            j.number(s.values[k]);
        }
        j.close(']');
    } else if (s.kind == KindConstAscii) {
        j.key("value").bytesText(
            std::string_view(reinterpret_cast<const char*>(s.values.data()), s.values.size()));
    } else {
        j.key("value").hex(s.values);
    }
    j.close('}');
}

}  // namespace

std::optional<frames::FrameSet> framesLookedFor(const Invocation& inv, frames::Direction fallback,
                                                const Streams& s) {
    const auto file = readFrameFileBytes(inv.frames, s);
    if (!file) return std::nullopt;
    const frames::Direction direction = directionOf(inv.direction, fallback);
    frames::FrameSet set(*file, direction);
    // An empty set is still returned, so nothing means only that the file could not be read.
    if (set.empty() && !inv.quiet)
        printError(s, "vornlink: " + inv.frames + " defines no frames of that direction (" +
                          frames::directionText(direction) + "): every byte is unknown");
    return set;
}

// Escapes the whole finished line, not just the name in it.
std::string terminalLine(const frames::Item& item) { return escapedText(frames::itemLine(item)); }

std::string escapedText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Without the unsigned type a byte from 0x80 up could be negative, and %02X would print it
        // sign-extended, too long for the buffer.
        const auto b = static_cast<unsigned char>(c);
        // Doubling the backslash keeps the result unambiguous: a name holding the four characters
        // \x1B shows as \\x1B, while the byte 0x1B shows as \x1B.
        if (b == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        }
    }
    return out;
}

// Appends without clearing out and adds no line end, so a caller can gather many items in one
// string.
void appendItemJson(std::string& out, const frames::Item& item) {
    const bool unknown = item.kind == frames::ItemKind::unknown;
    JsonText j(out);
    j.open('{');
    j.key("offset").number(item.offset);
    j.key("length").number(item.length);
    j.key("msFirst").optionalNumber(item.msFirst);
    j.key("msLast").optionalNumber(item.msLast);
    j.key("kind").bytesText(frames::kindText(item.kind));
    // The keys stay present with null for an unknown run, so every item has the same shape.
    if (unknown) {
        j.key("frame").null();
        j.key("name").null();
    } else {
        j.key("frame").number(static_cast<std::uint64_t>(item.frame));
        j.key("name").bytesText(item.name);
    }
    j.key("hex").hex(item.bytes);
    j.key("segments").open('[');
    for (std::size_t k = 0; k < item.segments.size(); ++k) {
        if (k > 0) j.comma();
        segmentJson(j, item.segments[k]);
    }
    j.close(']');
    const frames::CheckOutcome& c = item.check;
    // Governs rule and formula only; found and expected become null by themselves when they hold
    // no byte.
    const bool checked = c.verdict != frames::Verdict::none;
    j.key("check").open('{');
    j.key("found").optionalHex(c.found);
    j.key("expected").optionalHex(c.expected);
    if (checked) {
        j.key("rule").bytesText(c.rule);
        j.key("formula").bytesText(c.formula);
    } else {
        j.key("rule").null();
        j.key("formula").null();
    }
    j.key("verdict").bytesText(frames::verdictText(c.verdict));
    j.close('}');
    j.close('}');
}

Json itemJson(const frames::Item& item) {
    std::string text;
    appendItemJson(text, item);
    return Json::parse(text);
}

}  // namespace vorn::cli
