// The editor's text codecs: the control-character mnemonic tables, a typed header or tail text
// and the bytes it stores and shows, bytes that cannot be typed, and a hex constant that never
// writes past its place.
#include "editor/text_codecs.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An 8-byte list holding the given bytes followed by listEnd.
std::array<std::uint8_t, listBytes> listOf(const Bytes& bytes) {
    std::array<std::uint8_t, listBytes> list;
    list.fill(listEnd);
    // Bytes beyond the size of the list are dropped, and a full list holds no listEnd at all.
    for (std::size_t i = 0; i < bytes.size() && i < list.size(); ++i) list[i] = bytes[i];
    return list;
}

Bytes storedBytes(const std::array<std::uint8_t, listBytes>& list) {
    Bytes out;
    for (const std::uint8_t b : list) {
        if (b == listEnd) break;
        out.push_back(b);
    }
    return out;
}

TEST(TextCodecs, MnemonicTables) {
    ASSERT_EQ(headerMnemonics.size(), 33u);
    ASSERT_EQ(tailMnemonics.size(), 34u);
    EXPECT_STREQ(tailMnemonics[33].name, "BCC");
    EXPECT_EQ(tailMnemonics[33].code, bccMarker);
    // Every code below 0x20 and 0x7F is named once, 0x0F as "S1" with the digit one.
    for (int code = 0; code <= 0x7F; ++code) {
        int found = 0;
        // Adds 1 for each match, so a code named twice fails as well as one not named.
        for (const Mnemonic& m : headerMnemonics) found += m.code == code;
        EXPECT_EQ(found, code < 0x20 || code == 0x7F ? 1 : 0) << code;
    }
    // The place in the table is not the code: entry 16 holds 0x0F. A lookup has to compare codes.
    EXPECT_STREQ(headerMnemonics[16].name, "S1");
    EXPECT_EQ(headerMnemonics[16].code, 0x0F);
}

enum class Codec { Header, Tail, Hex };

std::span<const Mnemonic> table(Codec c) {
    // Hex would get the header table, but parse() and format() deal with it before they come here.
    return c == Codec::Tail ? std::span<const Mnemonic>(tailMnemonics) : headerMnemonics;
}

// The bytes a typed text stores (hex: empty when the text is refused).
Bytes parse(Codec codec, const std::string& text) {
    if (codec == Codec::Hex) {
        std::array<std::uint8_t, 31> out{};
        // The return value is the number of bytes written, and 0 for a refused text, which gives
        // an empty result.
        const int n = parseHexConstant(text, out);
        return Bytes(out.begin(), out.begin() + n);
    }
    auto list = listOf({});
    parseControlText(text, table(codec), list);
    return storedBytes(list);
}

std::string format(Codec codec, const Bytes& bytes) {
    if (codec == Codec::Hex) return formatHexConstant(bytes);
    return formatControlText(listOf(bytes), table(codec));
}

struct CodecCase {
    Codec codec;
    std::string typed;
    Bytes stored;       // what the text parses to
    std::string shown;  // the stored bytes formatted back
};

// A closing bracket completes an entry: "STX]" counts, "[nul" does not. Names match in any case,
// one printable character stands for itself, and an unknown entry is skipped without stopping the
// rest. Hex goes by pairs and is refused as a whole: "0100" holds the pair 00, while "A00B" is A0
// and 0B and passes.
TEST(TextCodecs, TypedTextStoredBytesAndTextShown) {
    const std::string stx8 = "[STX][STX][STX][STX][STX][STX][STX][STX]";
    // codec, typed text, stored bytes, text shown for them
    const CodecCase cases[] = {
        {Codec::Header, "[stx][s1]", {0x02, 0x0F}, "[STX][S1]"},
        {Codec::Header, "[STX][A][ETX]", {0x02, 0x41, 0x03}, "[STX][A][ETX]"},
        {Codec::Header, "[si][ab]", {}, ""},
        {Codec::Header, "[]", {}, ""},
        {Codec::Header, "[x]y", {0x78}, "[x]"},
        {Codec::Header, "[ ]", {0x20}, "[ ]"},
        {Codec::Header, "[[]", {}, ""},
        {Codec::Header, "[]]", {}, ""},
        {Codec::Header, "STX]", {0x02}, "[STX]"},
        {Codec::Header, "[Esc][del][nul", {0x1B, 0x7F}, "[ESC][DEL]"},
        {Codec::Header,
         "[a][b][c][d][e][f][g][h][i]",
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'},
         "[a][b][c][d][e][f][g][h]"},
        {Codec::Header, stx8, {2, 2, 2, 2, 2, 2, 2, 2}, stx8},
        {Codec::Header, "[ETX][BCC]", {0x03}, "[ETX]"},
        {Codec::Tail, "[ETX][bcc]", {0x03, bccMarker}, "[ETX][BCC]"},
        // The last and the first printable byte are typed as themselves.
        {Codec::Header, "[~][ ][}]", {0x7E, 0x20, 0x7D}, "[~][ ][}]"},
        {Codec::Tail, "[~][BCC]", {0x7E, bccMarker}, "[~][BCC]"},
        {Codec::Tail, "", {}, ""},
        {Codec::Hex, "7e41", {0x7E, 0x41}, "7E41"},
        {Codec::Hex, "A00B", {0xA0, 0x0B}, "A00B"},
        {Codec::Hex, "ff", {0xFF}, "FF"},
        {Codec::Hex, "0041", {}, ""},
        {Codec::Hex, "0100", {}, ""},
        {Codec::Hex, "1000", {}, ""},
        {Codec::Hex, "414", {}, ""},
        {Codec::Hex, "4G", {}, ""},
        {Codec::Hex, " 41", {}, ""},
        {Codec::Hex, "", {}, ""},
    };
    for (const CodecCase& c : cases) {
        const Bytes stored = parse(c.codec, c.typed);
        EXPECT_EQ(stored, c.stored) << c.typed;
        // Formats the bytes really parsed, not the expected ones, so this is a true round trip.
        EXPECT_EQ(format(c.codec, stored), c.shown) << c.typed;
    }
}

struct FormatCase {
    std::array<std::uint8_t, listBytes> list;
    Codec codec;
    const char* text;
};

// Brackets are shown although the parser takes neither as an entry. Bytes with no name in the
// chosen table that are not printable are left out and the rest still follows: 0x80 and 0xFF
// vanish, 'x' stays. The BCC marker is likewise shown with the tail table only.
TEST(TextCodecs, BytesThatCannotBeTyped) {
    constexpr std::uint8_t E = listEnd;
    // list of 8 bytes, table, text shown
    const FormatCase cases[] = {
        {{'[', ']', E, E, E, E, E, E}, Codec::Header, "[[][]]"},
        {{0x03, bccMarker, E, E, E, E, E, E}, Codec::Header, "[ETX]"},
        {{0x80, 0xFF, 'x', E, E, E, E, E}, Codec::Tail, "[x]"},
        {{0x7E, 0x7F, '~', E, E, E, E, E}, Codec::Header, "[~][DEL][~]"},
        {{0x02, E, 'A', 'A', 'A', 'A', 'A', 'A'}, Codec::Header, "[STX]"},
        {{'1', '2', '3', '4', '5', '6', '7', '8'}, Codec::Header, "[1][2][3][4][5][6][7][8]"},
        {{0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, bccMarker},
         Codec::Tail,
         "[DLE][DLE][DLE][DLE][DLE][DLE][DLE][BCC]"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(formatControlText(c.list, table(c.codec)), c.text) << c.text;
    // A zero byte is formatted, though typing the pair 00 is refused.
    EXPECT_EQ(formatHexConstant(Bytes{0x00, 0x0A}), "000A");
}

TEST(TextCodecs, HexConstantNeverWritesPastItsPlace) {
    // 31 pairs fill 31 bytes; a 32nd pair would not fit and refuses the text.
    const std::string text31(62, '1');
    // One byte more than the parser is given, so that out[31] reveals a write past the end.
    std::array<std::uint8_t, 32> out{};
    EXPECT_EQ(parseHexConstant(text31, std::span(out).first(31)), 31);
    EXPECT_EQ(out[31], 0);
    EXPECT_EQ(parseHexConstant(text31 + "11", std::span(out).first(31)), 0);
    // The refused call must not clear the place: the 31 bytes of 0x11 from the first call are
    // still there.
    EXPECT_EQ(formatHexConstant(std::span(out).first(31)), text31);
}

}  // namespace
}  // namespace vorn
