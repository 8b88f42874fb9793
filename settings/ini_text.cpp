// The INI form of QSettings (Qt 6), as its reader and writer treat it. A line ends at an
// unquoted line break or ';' (the rest of the line is a comment); a backslash carries the next
// character into the line, a break included. Keys are escaped with '%XX' and '%UXXXX', a '\' in
// a key stands for '/'. A value is unquoted, unescaped and stripped of the blanks around it;
// an unquoted ',' makes it a list. QSettings reads the sections in the order of their names,
// so that of two lines for one key the one in the later section counts; it looks a key up in
// the section of that key's name only.
#include "settings/ini_text.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "document/hex_digits.h"

namespace vorn::ini {
namespace {

constexpr std::size_t none = std::string_view::npos;
constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
constexpr char hexDigits[] = "0123456789ABCDEF";  // of keys
constexpr char valueHexDigits[] = "0123456789abcdef";
constexpr char32_t replacement = 0xFFFD;

// The control characters that a value writes, and reads, as a backslash and a letter.
constexpr std::pair<char, char> namedControls[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                   {'r', '\r'}, {'t', '\t'}, {'v', '\v'}};

bool isLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isSpecial(char c) { return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\'; }
bool isTrimmed(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int hexDigit(char c) { return hexValue(static_cast<std::uint8_t>(c)); }
int octValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
    while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
    return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code points of UTF-8 text; a byte that begins no valid sequence is U+FFFD, as Qt
// decodes it.
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int length = b < 0x80           ? 1
                           : (b >> 5) == 0x6  ? 2
                           : (b >> 4) == 0xE  ? 3
                           : (b >> 3) == 0x1E ? 4
                                              : 0;
        char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= s.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            valid = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(valid ? cp : replacement);
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

// A key or a section name as it is written: '/' as '\', letters, digits, '_', '-' and '.' as
// they are, any other character as %XX (up to U+00FF) or %UXXXX per UTF-16 unit.
std::string escapedKey(std::string_view key) {
    std::string out;
    const auto percent = [&](std::uint32_t unit, int digits) {
        out += digits == 2 ? "%" : "%U";
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hexDigits[(unit >> shift) & 0xF];
    };
    for (char32_t ch : codePoints(key)) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                           ch == '_' || ch == '-' || ch == '.';
        if (ch == '/') {
            out += '\\';
        } else if (plain) {
            out += static_cast<char>(ch);
        } else if (ch <= 0xFF) {
            percent(ch, 2);
        } else if (ch < 0x10000) {
            percent(ch, 4);
        } else {
            percent(0xD800 + ((ch - 0x10000) >> 10), 4);
            percent(0xDC00 + ((ch - 0x10000) & 0x3FF), 4);
        }
    }
    return out;
}

std::string unescapedKey(std::string_view key) {
    std::string out;
    const std::vector<char32_t> cps = codePoints(key);
    for (std::size_t i = 0; i < cps.size();) {
        if (cps[i] == '\\') {
            out += '/';
            ++i;
            continue;
        }
        const std::size_t first = i + 1 < cps.size() && cps[i + 1] == 'U' ? i + 2 : i + 1;
        const std::size_t digits = first == i + 2 ? 4 : 2;
        bool escape = cps[i] == '%' && first + digits <= cps.size();
        char32_t unit = 0;
        for (std::size_t k = first; escape && k < first + digits; ++k) {
            const int h = cps[k] < 0x80 ? hexDigit(static_cast<char>(cps[k])) : -1;
            escape = h >= 0;
            unit = unit * 16 + static_cast<char32_t>(h);
        }
        if (!escape) {
            appendUtf8(out, cps[i++]);
            continue;
        }
        appendUtf8(out, unit);
        i = first + digits;
    }
    return out;
}

// One line of the file (from its first character that is no blank), as Qt's reader finds
// lines: the position of its first unquoted '=' (none: not a "key=value" line).
struct Line {
    std::string_view text;
    std::size_t equals = none;
};

// The next line from pos on, or false at the end. Comment lines are stepped over.
bool nextLine(std::string_view data, std::size_t& pos, Line& line) {
    bool inQuotes = false;
    std::size_t equals = none;
    std::size_t start = pos;
    while (start < data.size() && isLineSpace(data[start])) ++start;
    std::size_t i = start;
    while (i < data.size()) {
        const char ch = data[i];
        if (!isSpecial(ch)) {
            ++i;
            continue;
        }
        ++i;
        if (ch == '=') {
            if (!inQuotes && equals == none) equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < data.size()) {
                const char escaped = data[i++];
                if (i < data.size()) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (i == start + 1) {  // ';' opening the line: a comment
            while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
            while (i < data.size() && isLineSpace(data[i])) ++i;
            start = i;
        } else if (!inQuotes) {  // ';' after something: the rest of the line is a comment
            --i;
            break;
        }
    }
    pos = i;
    line.text = data.substr(start, i - start);
    line.equals = equals == none ? none : equals - start;
    return !line.text.empty();
}

// A "key=value" line: the section it stands in ("" before any and in [General], else the
// section's name and '/'), its whole key, and its value as written.
struct Entry {
    std::string section;
    std::string key;
    std::string_view value;
};

// The file's entries in the order QSettings takes them: by section name, then as they stand.
std::vector<Entry> entriesOf(std::string_view data) {
    if (data.substr(0, utf8Bom.size()) == utf8Bom) data.remove_prefix(utf8Bom.size());
    std::vector<Entry> entries;
    std::string section;
    std::size_t pos = 0;
    Line line;
    while (nextLine(data, pos, line)) {
        if (line.text.front() == '[') {
            const std::size_t close = line.text.find(']');
            const std::string_view name = trimmed(line.text.substr(1, close == none ? none : close - 1));
            if (equalsNoCase(name, "general"))
                section.clear();
            else
                section =
                    (equalsNoCase(name, "%general") ? std::string(name.substr(1)) : unescapedKey(name)) + "/";
            continue;
        }
        if (line.equals == none) continue;
        entries.push_back({section, section + unescapedKey(trimmed(line.text.substr(0, line.equals))),
                           line.text.substr(line.equals + 1)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.section < b.section; });
    return entries;
}

// The text a written value stands for; items when it is a list of values (an unquoted ',').
struct Value {
    std::string text;
    std::vector<std::string> items;  // of a list; empty for one value
};

Value unescapedValue(std::string_view s) {
    Value v;
    bool inQuotes = false;
    bool quoted = false;  // the current value had a quote: its blanks stay
    std::size_t i = 0;
    // Trailing blanks are cut back to here only: an escaped blank, and what precedes it, stays.
    std::size_t chopLimit = 0;
    const auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        chopLimit = v.text.size();
    };
    const auto chop = [&] {
        if (quoted) return;
        while (v.text.size() > chopLimit && (v.text.back() == ' ' || v.text.back() == '\t'))
            v.text.pop_back();
    };
    // A numeric escape: one UTF-16 unit of as many digits as follow; false at the end of the text.
    const auto number = [&](char16_t unit, int base) {
        const auto digit = base == 16 ? hexDigit : octValue;
        for (int d; i < s.size() && (d = digit(s[i])) >= 0; ++i)
            unit = static_cast<char16_t>(unit * base + d);
        appendUtf8(v.text, unit);
        chopLimit = v.text.size();
        return i < s.size();
    };
    // Takes the text in; false when it ends in an escape, after which no blank is cut.
    const auto read = [&] {
        skipBlanks();
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\\') {
                if (++i >= s.size()) return false;
                const char e = s[i++];
                const auto n = std::find_if(std::begin(namedControls), std::end(namedControls),
                                            [e](const auto& p) { return p.first == e; });
                if (n != std::end(namedControls)) {
                    v.text += n->second;
                } else if (e == '"' || e == '?' || e == '\'' || e == '\\') {
                    v.text += e;
                } else if (e == 'x') {
                    if (i >= s.size()) return false;
                    if (hexDigit(s[i]) >= 0 && !number(0, 16)) return false;
                } else if (octValue(e) >= 0) {
                    if (!number(static_cast<char16_t>(octValue(e)), 8)) return false;
                } else if ((e == '\n' || e == '\r') && i < s.size() && (s[i] == '\n' || s[i] == '\r') &&
                           s[i] != e) {
                    ++i;  // an escaped line break of two characters
                }
                chopLimit = v.text.size();
                continue;
            }
            if (c == '"') {
                ++i;
                quoted = true;
                inQuotes = !inQuotes;
                if (!inQuotes) skipBlanks();
                continue;
            }
            if (c == ',' && !inQuotes) {
                chop();
                v.items.push_back(std::move(v.text));
                v.text.clear();
                quoted = false;
                ++i;
                skipBlanks();
                continue;
            }
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != '\\' && s[j] != '"' && s[j] != ',') ++j;
            v.text.append(s.substr(i, j - i));
            i = j;
        }
        return true;
    };
    if (read()) chop();
    if (!v.items.empty()) v.items.push_back(v.text);
    return v;
}

// The forms in which QSettings writes the values of its other types: '@', the type's name and
// the value in parentheses. Any other text that begins with '@' is a text.
bool otherTypeForm(std::string_view s) {
    if (s == "@Invalid()") return true;
    if (s.empty() || s.back() != ')') return false;
    for (std::string_view form : {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
        if (s.starts_with(form)) return true;
    return false;
}

// The text a written value stands for: nothing for a value of another type, except a byte
// array, which reads as its bytes.
std::optional<std::string> textOf(const std::string& s) {
    const auto inner = [&s](std::string_view form) {
        return s.substr(form.size(), s.size() - form.size() - 1);
    };
    if (s.starts_with("@ByteArray(") && otherTypeForm(s)) return inner("@ByteArray(");
    if (otherTypeForm(s)) return std::nullopt;
    if (s.starts_with("@String(") && s.back() == ')') return inner("@String(");
    if (s.starts_with("@@")) return s.substr(1);
    return s;
}

// A text as QSettings writes it.
std::string escapedString(const std::string& s) {
    std::string out;
    bool needsQuotes = false;
    bool escapeNextIfHex = false;  // after a numeric escape, a digit would be taken into it
    const auto hexEscape = [&out](unsigned char c) {
        out += "\\x";
        if (c >= 16) out += valueHexDigits[c >> 4];
        out += valueHexDigits[c & 0xF];
    };
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == ';' || c == ',' || c == '=') needsQuotes = true;
        if (escapeNextIfHex && hexDigit(c) >= 0) {
            hexEscape(u);
            continue;
        }
        escapeNextIfHex = false;
        const auto named = std::find_if(std::begin(namedControls), std::end(namedControls),
                                        [c](const auto& p) { return p.second == c; });
        if (c == '\0') {
            out += "\\0";
            escapeNextIfHex = true;
        } else if (named != std::end(namedControls)) {
            out += '\\';
            out += named->first;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u <= 0x1F) {
            hexEscape(u);
            escapeNextIfHex = true;
        } else {
            out += c;
        }
    }
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
    return out;
}

// A string value as QSettings writes it: '@' doubled at its start, one with a zero byte in it
// in the form of a string.
std::string escapedValue(const std::string& value) {
    if (value.find('\0') != std::string::npos) return escapedString("@String(" + value + ")");
    return escapedString(value.starts_with("@") ? "@" + value : value);
}

// A value of another key as QSettings writes it again after reading it: a text, or a list of
// texts, escaped anew; a value in one of the forms of its other types as it was written.
std::string rewritten(std::string_view written) {
    const Value v = unescapedValue(written);
    if (v.items.empty()) return otherTypeForm(v.text) ? std::string(written) : escapedValue(*textOf(v.text));
    std::string out;
    for (std::size_t k = 0; k < v.items.size(); ++k) {
        if (otherTypeForm(v.items[k])) return std::string(written);
        out += (k ? ", " : "") + escapedValue(*textOf(v.items[k]));
    }
    return out;
}

// A whole key as (section, key in it): "ports/COM1" is COM1 of [ports], a key without '/'
// stands in [General].
std::pair<std::string, std::string> splitKey(std::string_view key) {
    const std::size_t slash = key.find('/');
    if (slash == none) return {"", std::string(key)};
    return {std::string(key.substr(0, slash)), std::string(key.substr(slash + 1))};
}

std::string sectionHeader(const std::string& section) {
    if (section.empty()) return "[General]";
    const std::string name = escapedKey(section);
    return equalsNoCase(name, "general") ? "[%General]" : "[" + name + "]";
}

}  // namespace

std::optional<std::string> readValue(std::string_view file, std::string_view key) {
    // QSettings looks a key up in one section only: the one whose name is the longest that the
    // key begins with ("ports/COM1" in [ports]), never in [General].
    const std::vector<Entry> entries = entriesOf(file);
    std::optional<std::string_view> section;
    for (const Entry& e : entries)
        if (!e.section.empty() && key.starts_with(e.section)) section = e.section;
    std::optional<std::string_view> written;
    for (const Entry& e : entries)
        if (section && e.section == *section && e.key == key) written = e.value;
    if (!written) return std::nullopt;
    const Value v = unescapedValue(*written);
    if (!v.items.empty()) return std::nullopt;
    return textOf(v.text);
}

bool holds(std::string_view file, std::string_view key) {
    const std::vector<Entry> entries = entriesOf(file);
    return std::any_of(entries.begin(), entries.end(), [key](const Entry& e) { return e.key == key; });
}

std::string writeValue(std::string_view file, std::string_view key, const std::optional<std::string>& value,
                       std::string_view eol) {
    std::map<std::pair<std::string, std::string>, std::string> values;
    for (const Entry& e : entriesOf(file)) values[splitKey(e.key)] = rewritten(e.value);
    if (value)
        values[splitKey(key)] = escapedValue(*value);
    else
        values.erase(splitKey(key));
    std::string out;
    const std::string* section = nullptr;
    for (const auto& [k, v] : values) {
        if (!section || *section != k.first) {
            if (section) out += eol;
            out += sectionHeader(k.first);
            out += eol;
            section = &k.first;
        }
        out += escapedKey(k.second) + "=" + v;
        out += eol;
    }
    return out;
}

}  // namespace vorn::ini
