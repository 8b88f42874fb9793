// The words of a script line: words and quoted strings (with \" \\ \n \t escapes), numbers and
// hex data. tests/scenarios/README.md describes them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Token {
    std::string text;
    bool quoted = false;
    friend bool operator==(const Token&, const Token&) = default;
};

struct ParseError : std::runtime_error {
    ParseError(int line_, const std::string& message) : std::runtime_error(message), line(line_) {}
    int line;
};

// Splits one line into words and quoted strings; throws ParseError for a broken quote or escape.
std::vector<Token> tokenizeLine(std::string_view line, int lineNumber);

// A decimal or 0x-prefixed hexadecimal number; throws ParseError otherwise.
std::int64_t parseNumber(const Token& t, int lineNumber);
// Hexadecimal bytes written over one or more words ("02000000" or "02 00 00 00").
std::vector<std::uint8_t> parseHexBytes(const std::vector<Token>& words, int lineNumber);

}  // namespace scenario
