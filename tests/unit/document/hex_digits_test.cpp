// Hexadecimal digit pairs: a byte's two digits (upper case), two digits of either case read back,
// a character that is no digit refused, and digit pairs with and without blanks.
#include "document/hex_digits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vorn {
namespace {

TEST(HexDigits, AByteIsWrittenAsTwoUpperCaseDigits) {
    // byte | its digits
    const struct {
        std::uint8_t value;
        const char* digits;
    } cases[] = {{0x00, "00"}, {0x9F, "9F"}, {0xFF, "FF"}, {0x48, "48"}, {0xA0, "A0"}};
    for (const auto& c : cases) {
        const std::array<std::uint8_t, 2> chars = hexChars(c.value);
        EXPECT_EQ(chars[0], c.digits[0]) << int(c.value);
        EXPECT_EQ(chars[1], c.digits[1]) << int(c.value);
        EXPECT_EQ(hexText(c.value), c.digits);
    }
}

TEST(HexDigits, TwoDigitsOfEitherCaseAreReadAndAnythingElseRefused) {
    // high | low | the byte, or nothing
    const struct {
        char high, low;
        std::optional<std::uint8_t> value;
    } cases[] = {
        {'3', 'C', 0x3C},         {'3', 'c', 0x3C},         {'f', 'F', 0xFF},
        {'0', '0', 0x00},         {'G', '0', std::nullopt}, {'0', 'g', std::nullopt},
        {'@', '1', std::nullopt}, {' ', '1', std::nullopt}, {'/', '0', std::nullopt},
        {':', '0', std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexPair(static_cast<std::uint8_t>(c.high), static_cast<std::uint8_t>(c.low)), c.value)
            << c.high << c.low;
    EXPECT_EQ(hexValue(0xC6), -1) << "a byte above 0x7F is no digit";
}

TEST(HexDigits, PairsWithAndWithoutBlanks) {
    const std::array<std::uint8_t, 3> bytes{0x02, 0x31, 0xFE};
    EXPECT_EQ(hexText(bytes, " "), "02 31 FE");
    EXPECT_EQ(hexText(bytes, ""), "0231FE");
    EXPECT_EQ(hexText(bytes, ", "), "02, 31, FE");
    std::string out = "x:";
    appendHex(out, bytes, true);
    EXPECT_EQ(out, "x:02 31 FE");
    EXPECT_EQ(hexText(std::span<const std::uint8_t>{}, " "), "");
}

}  // namespace
}  // namespace vorn
