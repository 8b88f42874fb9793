// The pieces of vornlink's JSON form of a frame document: texts as one character a byte, hex
// digit strings, the "raw" byte patches of what has no readable form, and the refusal of a
// value with its JSON path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::cli {

using Json = nlohmann::ordered_json;

// A value that build refuses: where it is in the JSON (frames[3].segments[1].data), the message
// (the editor's own text where the editor has a rule for it) and the caption the editor shows
// with that message (empty for refusals of vornlink's own).
struct Refusal : std::runtime_error {
    Refusal(std::string where, std::string text, std::string caption = {})
        : std::runtime_error(text),
          path(std::move(where)),
          message(std::move(text)),
          caption(std::move(caption)) {}
    std::string path;
    std::string message;
    std::string caption;
};

// A refusal as vornlink prints it, at where (its path, or the file for a refusal of the whole):
// "frames[0].segments[0].data: Invalid Constant. (Input Error:1th Segment)".
std::string refusalLine(const Refusal& r, const std::string& where);

// A text that is not JSON: what the parser found, where.
struct JsonSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The JSON of a text, refusing with its path what the document cannot take as it stands: a
// number beyond what a double holds, a key given twice in one object (the parser would keep
// the last one without a word), U+0000 in a text or a key (the document would end the text
// there). JsonSyntaxError for a text that is no JSON.
Json parseJsonText(const std::string& text);

// A text field's bytes as a JSON string: each byte one character of the same code (U+0000 to
// U+00FF), so that any byte, also one of 0x80 and above, comes back as it was.
std::string bytesToUtf8(std::string_view bytes);
// The inverse; a character beyond U+00FF, or a string that is not UTF-8, is refused.
std::string utf8ToBytes(const std::string& utf8, const std::string& path);

// Two upper-case hex digits a byte, without separators.
std::string hexText(std::span<const std::uint8_t> bytes);
// The bytes of a hex digit string (either case); an odd count or another character is refused.
std::vector<std::uint8_t> hexBytes(const std::string& text, const std::string& path);

// The members of an object as JSON values, refusing a member that is not listed (a misspelt
// field would otherwise be dropped without a word).
class Fields {
public:
    Fields(const Json& object, std::string where, std::initializer_list<const char*> known);
    bool has(const char* name) const;
    const Json* find(const char* name) const;
    // The member's JSON path: "basic.port", "frames[3].name"; the name alone at the top.
    std::string path(const char* name) const { return path_.empty() ? name : path_ + "." + name; }
    const std::string& path() const { return path_; }
    // Typed reads; a value of another type is refused.
    std::string text(const char* name) const;  // a JSON string, as bytes (one character a byte)
    long long number(const char* name, long long min, long long max) const;
    bool flag(const char* name) const;
    const Json& object(const char* name) const;
    const Json& array(const char* name) const;

private:
    const Json& object_;
    std::string path_;
};

// Bytes of a record that its readable fields do not give, by offset in the record:
// {"6": "414D4531"} puts the four bytes at offsets 6 to 9.
using RawPatches = std::map<std::size_t, std::vector<std::uint8_t>>;
// Runs of bytes where actual differs from built.
RawPatches differences(std::span<const std::uint8_t> actual, std::span<const std::uint8_t> built);
Json rawToJson(const RawPatches& patches);
// Reads "raw" and applies it to record; a patch past the record's end, or on a byte that a
// readable field gives (covered), is refused.
void applyRaw(const Json& raw, const std::string& path, std::span<std::uint8_t> record,
              std::span<const bool> covered);

}  // namespace vorn::cli
