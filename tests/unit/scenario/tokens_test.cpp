// The scenario language's tokens: words and quoted strings with their escapes, decimal and hex
// numbers, hex bytes over one or more words, and what each refuses.
#include "scenario/tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/parse_error.h"

namespace scenario {
namespace {

using testing_support::expectParseError;

// Exercises the scenario language's lexical layer in two stages: tokenizeLine turns a line into
// tokens of text plus a quoted flag, and parseNumber and parseHexBytes turn such tokens into
// values. The number and hex tests build their tokens by hand, so a tokenizer fault does not
// disturb them; this helper makes the unquoted ones. Refusals go through expectParseError, which
// gets the same line number as the call under test.
std::vector<Token> words(std::initializer_list<const char*> texts) {
    std::vector<Token> out;
    for (const char* t : texts) out.push_back(Token{t, false});
    return out;
}

TEST(ScriptTokenizer, SplitsWordsAndQuotedStrings) {
    // The flag keeps "" apart from no token at all: the empty pair of quotes yields an empty
    // quoted token, while the leading, repeated and trailing blanks yield none.
    const std::vector<Token> expected{{"set", false}, {"200", false}, {"F1 frame", true}, {"", true}};
    EXPECT_EQ(tokenizeLine("  set\t200 \"F1 frame\"   \"\"  ", 1), expected);
}

TEST(ScriptTokenizer, DecodesEscapes) {
    // column 1: the line; column 2: the one token it holds
    const std::pair<const char*, const char*> cases[] = {
        {R"("say \"hi\"")", "say \"hi\""},
        {R"("C:\\frames\\a.frm")", "C:\\frames\\a.frm"},
        {R"("a.frm\nThis file does not exist.")", "a.frm\nThis file does not exist."},
        {R"("E&xit\tAlt-X")", "E&xit\tAlt-X"},
        {R"("#not a comment")", "#not a comment"},
    };
    for (const auto& [line, text] : cases) {
        const auto tokens = tokenizeLine(line, 1);
        // Stops the test before tokens[0] could be read from an empty vector.
        ASSERT_EQ(tokens.size(), 1u) << line;
        EXPECT_EQ(tokens[0].text, text) << line;
        EXPECT_TRUE(tokens[0].quoted) << line;
    }
}

// In the second case \" is an escaped quote, so the string is still open when the line ends.
TEST(ScriptTokenizer, RefusesBrokenQuotes) {
    // column 1: the line; column 2: the message
    const std::pair<const char*, const char*> cases[] = {
        {R"(set 188 "abc)", "unterminated quoted string"},
        {R"(set 188 "abc\")", "unterminated quoted string"},
        {R"(set 188 "a\qb")", "unknown escape \\q in a quoted string"},
        {R"(set 188 ab"c")", "quote inside the word \"ab\""},
        {R"(set 188 "abc"d)", "text directly after a closing quote"},
    };
    for (const auto& [line, message] : cases)
        expectParseError([&] { tokenizeLine(line, 7); }, 7, message, line);
}

TEST(ScriptNumbers, DecimalAndHex) {
    EXPECT_EQ(parseNumber(Token{"0", false}, 1), 0);
    EXPECT_EQ(parseNumber(Token{"1103", false}, 1), 1103);
    // 5 * 16 + 14 = 94; the next case has the prefix and the digits in the other letter case.
    EXPECT_EQ(parseNumber(Token{"0x5E", false}, 1), 94);
    EXPECT_EQ(parseNumber(Token{"0Xff", false}, 1), 255);
    EXPECT_EQ(parseNumber(Token{"24100", false}, 1), 24100);
}

// A quoted 12 is refused although its digits are valid, and 4294967296 is 2^32, one more than 32
// unsigned bits hold, so it gets the range message instead.
TEST(ScriptNumbers, RefusesWhatIsNotANumber) {
    // column 1: the token; column 2: the message
    const std::pair<Token, const char*> cases[] = {
        {{"12a", false}, "expected a number, not \"12a\""},
        {{"-1", false}, "expected a number, not \"-1\""},
        {{"0x", false}, "expected a number, not \"0x\""},
        {{"0xG1", false}, "expected a number, not \"0xG1\""},
        {{"12", true}, "expected a number, not \"12\""},
        {{"", false}, "expected a number, not \"\""},
        {{"4294967296", false}, "number too large: 4294967296"},
    };
    for (const auto& [token, message] : cases)
        expectParseError([&] { parseNumber(token, 3); }, 3, message, token.text);
}

// Digits pair up across word ends: "0", "2a", "B" run together as 02aB, giving 0x02 and 0xAB.
TEST(ScriptHex, BytesOverOneOrMoreWords) {
    EXPECT_EQ(parseHexBytes(words({"02000000"}), 1), (std::vector<std::uint8_t>{0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(parseHexBytes(words({"F8", "20", "fd"}), 1), (std::vector<std::uint8_t>{0xF8, 0x20, 0xFD}));
    // A pair may be split between words.
    EXPECT_EQ(parseHexBytes(words({"0", "2a", "B"}), 1), (std::vector<std::uint8_t>{0x02, 0xAB}));
}

// Hex data takes no prefix: "0x02" has an even four characters, so it fails at its first pair,
// "0x", and not on the count.
TEST(ScriptHex, RefusesBrokenData) {
    // column 1: the words; column 2: the message
    const std::pair<std::vector<Token>, const char*> cases[] = {
        {words({"020"}), "odd number of hex digits"},
        {words({"02", "0"}), "odd number of hex digits"},
        {words({"0G"}), "not a hex digit pair: \"0G\""},
        {words({"0x02"}), "not a hex digit pair: \"0x\""},
        {{}, "hex without data"},
        {{Token{"02", true}}, "hex data must not be quoted"},
    };
    for (const auto& [input, message] : cases)
        expectParseError([&] { parseHexBytes(input, 9); }, 9, message, message);
}

}  // namespace
}  // namespace scenario
