#include "cli/json_fields.h"

#include <algorithm>
#include <set>

#include "document/hex_digits.h"

namespace vorn::cli {
namespace {

std::string typeName(const Json& v) { return v.type_name(); }

constexpr const char* zeroRefused =
    "U+0000 cannot be stored: a text of the document ends at its first zero byte";
constexpr int numberOverflow = 406;  // the parser's exception id

// A reading of the whole text that keeps the path of every value and the keys of every object
// seen so far, and stops at the first thing the document cannot take as it stands.
class TextChecker {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Scalars all end in value(), which moves an enclosing array's index on.
    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(number_integer_t) { return value(); }
    bool number_unsigned(number_unsigned_t) { return value(); }
    bool number_float(number_float_t, const string_t&) { return value(); }
    bool binary(binary_t&) { return value(); }
    bool string(string_t& s) {
        // Tested before value() counts this string, so the path still names its own index.
        if (s.find('\0') != std::string::npos) throw Refusal(path(), zeroRefused);
        return value();
    }
    bool start_object(std::size_t) {
        // The enclosing array is not counted here but in end(), so an error inside the fourth
        // element is reported under [3].
        levels_.push_back(Level{true});
        return true;
    }
    bool key(string_t& k) {
        Level& level = levels_.back();
        if (k.find('\0') != std::string::npos) {
            // The bad key cannot be part of a path, and the level still holds the key before it;
            // without the pop the refusal would name that earlier member. The path thus names the
            // object itself.
            levels_.pop_back();
            throw Refusal(path(), zeroRefused);
        }
        // Set before the duplicate test so that the refusal names the repeated key. Each object
        // has its own set, so the same key in two objects is allowed.
        level.key = k;
        if (!level.keys.insert(k).second) throw Refusal(path(), "the key is given twice");
        return true;
    }
    bool end_object() { return end(); }
    bool start_array(std::size_t) {
        levels_.push_back(Level{false});
        return true;
    }
    bool end_array() { return end(); }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        // The number was never counted as a value, so path() points at the very place where it
        // stands.
        if (e.id == numberOverflow)
            throw Refusal(path(), "the number " + token + " is beyond what a double holds");
        throw JsonSyntaxError(e.what());
    }

private:
    struct Level {
        bool object;
        std::string key;  // an object's current member
        std::set<std::string> keys;
        std::size_t count = 0;  // an array's values so far
    };
    // Where the next value goes: frames[3].name.
    std::string path() const {
        // With the levels object "frames", array at count 3 and object "name" this gives
        // frames[3].name; the dot is left out only while the path is empty.
        std::string out;
        for (const Level& l : levels_)
            out += l.object ? (out.empty() ? "" : ".") + l.key : "[" + std::to_string(l.count) + "]";
        return out;
    }
    bool value() {
        // A value at the top of the text has no level, and an object's member is told by its key,
        // so only arrays count.
        if (!levels_.empty() && !levels_.back().object) ++levels_.back().count;
        return true;
    }
    bool end() {
        // The pop comes first, so that the closed object or array counts as one value of the level
        // around it.
        levels_.pop_back();
        return value();
    }
    std::vector<Level> levels_;
};

}  // namespace

// Json::parse alone would accept a key given twice and keep one of the values in silence, hence
// the reading by the checker before it.
Json parseJsonText(const std::string& text) {
    TextChecker checker;
    Json::sax_parse(text, &checker);
    // The same parser again, now building the value: the checker has thrown at every error it
    // could meet, so this reading cannot fail.
    return Json::parse(text);
}

std::string bytesToUtf8(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        // Two-byte UTF-8 form: for E9 the top two bits give C3 and the low six give A9.
        out += static_cast<char>(0xC0 | (b >> 6));
        out += static_cast<char>(0x80 | (b & 0x3F));
    }
    return out;
}

// The inverse of bytesToUtf8; the path serves only to name the text in a Refusal.
std::string utf8ToBytes(const std::string& utf8, const std::string& path) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        // Only the two-byte forms of U+0080..U+00FF stand for a byte.
        const bool pair = (b == 0xC2 || b == 0xC3) && i + 1 < utf8.size() &&
                          (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80;
        if (!pair)
            throw Refusal(
                path, "a character beyond U+00FF cannot be stored: the document holds one byte a character");
        // The low two bits of the lead byte are the byte's top bits: C3 A9 gives C0 | 29 = E9, and
        // C2 leads to 80..BF.
        out += static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        // Steps over the second byte of the pair; the loop's own step covers the first.
        ++i;
    }
    return out;
}

std::string hexText(std::span<const std::uint8_t> bytes) { return vorn::hexText(bytes, ""); }

std::string refusalLine(const Refusal& r, const std::string& where) {
    return where + ": " + r.message + (r.caption.empty() ? "" : " (" + r.caption + ")");
}

std::vector<std::uint8_t> hexBytes(const std::string& text, const std::string& path) {
    if (text.size() % 2 != 0) throw Refusal(path, "hex digits come in pairs, one pair a byte");
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto byte =
            vorn::hexPair(static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(text[i + 1]));
        if (!byte) throw Refusal(path, "only hex digits 0-9, A-F are allowed");
        out.push_back(*byte);
    }
    return out;
}

// Refuses every member that is not in known, so a misspelt name is reported with its path instead
// of being passed over.
Fields::Fields(const Json& object, std::string where, std::initializer_list<const char*> known)
    : object_(object), path_(std::move(where)) {
    if (!object_.is_object()) throw Refusal(path_, "an object is expected, not " + typeName(object_));
    for (const auto& member : object_.items()) {
        const std::string& key = member.key();
        const bool listed = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
        if (!listed) throw Refusal(path(key.c_str()), "unknown field");
    }
}

bool Fields::has(const char* name) const { return object_.contains(name); }

// Gives a null pointer for a missing field; a field that holds JSON null gives a pointer to that
// null.
const Json* Fields::find(const char* name) const {
    const auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

// The field must be present: at() throws the JSON library's own exception for a missing one, not a
// Refusal. The same holds for number, flag, object and array, so optional fields need has or find
// first.
std::string Fields::text(const char* name) const {
    const Json& v = object_.at(name);
    if (!v.is_string()) throw Refusal(path(name), "a text is expected, not " + typeName(v));
    return utf8ToBytes(v.get<std::string>(), path(name));
}

long long Fields::number(const char* name, long long min, long long max) const {
    const Json& v = object_.at(name);
    // 3.0 is refused as well, because the parser holds it as a floating-point value.
    if (!v.is_number_integer()) throw Refusal(path(name), "a whole number is expected, not " + typeName(v));
    // An unsigned value is cut to max + 1 before the cast, or a huge one could turn negative. With
    // max 255, 18446744073709551615 becomes 256 and fails the range test below.
    const long long n = v.is_number_unsigned()
                            ? static_cast<long long>(std::min<std::uint64_t>(
                                  v.get<std::uint64_t>(), static_cast<std::uint64_t>(max) + 1))
                            : v.get<long long>();
    if (n < min || n > max)
        throw Refusal(path(name),
                      "a number from " + std::to_string(min) + " to " + std::to_string(max) + " is expected");
    return n;
}

bool Fields::flag(const char* name) const {
    const Json& v = object_.at(name);
    if (!v.is_boolean()) throw Refusal(path(name), "true or false is expected, not " + typeName(v));
    return v.get<bool>();
}

const Json& Fields::object(const char* name) const {
    const Json& v = object_.at(name);
    if (!v.is_object()) throw Refusal(path(name), "an object is expected, not " + typeName(v));
    return v;
}

const Json& Fields::array(const char* name) const {
    const Json& v = object_.at(name);
    if (!v.is_array()) throw Refusal(path(name), "an array is expected, not " + typeName(v));
    return v;
}

// Collects each unbroken run of differing bytes under its first offset, with the bytes of actual:
// 01 02 03 04 against 01 FF FF 04 gives 02 03 at offset 1. built must be at least as long as
// actual.
RawPatches differences(std::span<const std::uint8_t> actual, std::span<const std::uint8_t> built) {
    RawPatches out;
    std::size_t i = 0;
    while (i < actual.size()) {
        if (actual[i] == built[i]) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < actual.size() && actual[i] != built[i]) ++i;
        out[start].assign(actual.begin() + static_cast<std::ptrdiff_t>(start),
                          actual.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

Json rawToJson(const RawPatches& patches) {
    Json out = Json::object();
    // Offsets become decimal keys, the form applyRaw takes back; without patches the result is an
    // empty object.
    for (const auto& [offset, bytes] : patches) out[std::to_string(offset)] = hexText(bytes);
    return out;
}

// covered needs an entry for every byte of record. Bytes are written as the patches are read, so a
// Refusal may leave the record partly changed.
void applyRaw(const Json& raw, const std::string& path, std::span<std::uint8_t> record,
              std::span<const bool> covered) {
    if (!raw.is_object()) throw Refusal(path, "an object of offsets and hex bytes is expected");
    for (const auto& [key, value] : raw.items()) {
        const std::string where = path + "." + key;
        // At most six digits, so stoul can neither fail nor overflow, and signs and spaces are
        // refused.
        const bool digits = !key.empty() && key.size() <= 6 &&
                            std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) throw Refusal(where, "the key is the offset of the first byte, a decimal number");
        if (!value.is_string()) throw Refusal(where, "hex bytes are expected");
        const std::size_t offset = std::stoul(key);
        const std::vector<std::uint8_t> bytes = hexBytes(value.get<std::string>(), where);
        // The offset is tested first, so the subtraction cannot wrap. In a record of 10 bytes, 3
        // bytes at offset 8 are refused because only 2 are left.
        if (offset > record.size() || bytes.size() > record.size() - offset)
            throw Refusal(where, "the bytes run past the end of the record (" +
                                     std::to_string(record.size()) + " bytes)");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // A byte that a readable field gives is refused even when the value is the same, so no
            // byte has two sources in the JSON.
            if (covered[offset + i])
                throw Refusal(where, "byte " + std::to_string(offset + i) +
                                         " is given by a readable field; change that field instead");
            record[offset + i] = bytes[i];
        }
    }
}

}  // namespace vorn::cli
