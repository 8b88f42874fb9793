/*
 * Splits a script line into tokens and turns tokens into numbers or bytes. tokenizeLine records
 * whether each token was quoted, and the two parsers refuse quoted ones, so a quoted "12" stays
 * text. Bad input leaves as a ParseError carrying the caller's line number.
 */
#include "scenario/tokens.h"

#include <cctype>

namespace scenario {
namespace {

// Gives -1 for anything but a hex digit, so callers must test the result before calculating with
// it.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<Token> tokenizeLine(std::string_view line, int lineNumber) {
    std::vector<Token> out;
    std::size_t i = 0;
    // std::isspace is undefined for negative values, which a plain char above 0x7F can have; hence
    // the cast.
    const auto space = [&](std::size_t k) { return std::isspace(static_cast<unsigned char>(line[k])) != 0; };
    while (i < line.size()) {
        if (space(i)) {
            ++i;
            continue;
        }
        Token t;
        if (line[i] != '"') {
            while (i < line.size() && !space(i)) {
                if (line[i] == '"') throw ParseError(lineNumber, "quote inside the word \"" + t.text + "\"");
                t.text += line[i++];
            }
            out.push_back(std::move(t));
            continue;
        }
        // The flag keeps "" as a token with empty text.
        t.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                t.text += c;
                continue;
            }
            // A backslash that ends the line leaves closed false and is reported as an
            // unterminated string.
            if (i >= line.size()) break;
            const char e = line[i++];
            switch (e) {
            case '"':
            case '\\':
                t.text += e;
                break;
            case 'n':
                t.text += '\n';
                break;
            case 't':
                t.text += '\t';
                break;
            default:
                throw ParseError(lineNumber, std::string("unknown escape \\") + e + " in a quoted string");
            }
        }
        if (!closed) throw ParseError(lineNumber, "unterminated quoted string");
        if (i < line.size() && !space(i)) throw ParseError(lineNumber, "text directly after a closing quote");
        out.push_back(std::move(t));
    }
    return out;
}

std::int64_t parseNumber(const Token& t, int lineNumber) {
    const std::string& s = t.text;
    const auto bad = [&]() { return ParseError(lineNumber, "expected a number, not \"" + s + "\""); };
    if (t.quoted || s.empty()) throw bad();
    // A bare "0x" is too short to count as hex; it is read as decimal and fails at the 'x'.
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    const std::size_t first = hex ? 2 : 0;
    const int base = hex ? 16 : 10;
    std::int64_t value = 0;
    for (std::size_t k = first; k < s.size(); ++k) {
        const int d = hexValue(s[k]);
        // hexValue also accepts letters, so the test against base is what refuses "1A" as decimal.
        if (d < 0 || d >= base) throw bad();
        value = value * base + d;
        // Testing after every digit keeps value far below the 64-bit limit, however long the word
        // is.
        if (value > 0x7FFFFFFF) throw ParseError(lineNumber, "number too large: " + s);
    }
    return value;
}

std::vector<std::uint8_t> parseHexBytes(const std::vector<Token>& words, int lineNumber) {
    std::string digits;
    for (const Token& w : words) {
        if (w.quoted) throw ParseError(lineNumber, "hex data must not be quoted");
        // Joining the words before pairing lets a byte span two of them: "0 2" gives 02.
        digits += w.text;
    }
    if (digits.empty()) throw ParseError(lineNumber, "hex without data");
    if (digits.size() % 2 != 0) throw ParseError(lineNumber, "odd number of hex digits");
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k < digits.size(); k += 2) {
        const int hi = hexValue(digits[k]);
        const int lo = hexValue(digits[k + 1]);
        if (hi < 0 || lo < 0)
            throw ParseError(lineNumber, "not a hex digit pair: \"" + digits.substr(k, 2) + "\"");
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

}  // namespace scenario
