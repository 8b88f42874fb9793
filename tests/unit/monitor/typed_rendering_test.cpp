// The monitors' display: the typed forms of a byte in both renderings, the page figures and the
// paging bounds.
#include "monitor/typed_rendering.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn {
namespace {

// A typed form ends in a space, so a row is its forms joined. Hexadecimal is two lower-case
// digits. In ASCII the listed control codes become two letters, 0xFF becomes ER, and a code
// without a name, such as 0x18, passes through as the raw byte.
TEST(MonitorTypedForm, HexAndAsciiRenderings) {
    // byte | hexadecimal rendering | ASCII rendering
    const struct {
        std::uint8_t byte;
        const char* hex;
        const char* ascii;
    } cases[] = {
        {0x00, "00 ", "nl "}, {0x02, "02 ", "sx "}, {0x0D, "0d ", "cr "},   {0x0A, "0a ", "lf "},
        {0x0F, "0f ", "s1 "}, {0x15, "15 ", "nk "}, {0x17, "17 ", "eb "},   {0x18, "18 ", "\x18 "},
        {0x41, "41 ", "A "},  {0x7E, "7e ", "~ "},  {0x9F, "9f ", "\x9F "}, {0xFE, "fe ", "\xFE "},
        {0xFF, "ff ", "ER "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typedForm(c.byte, false), c.hex) << int{c.byte};
        EXPECT_EQ(typedForm(c.byte, true), c.ascii) << int{c.byte};
    }
    const std::uint8_t row[] = {0x02, 0x41, 0xFF, 0x0D};
    EXPECT_EQ(rowText(row, 4, true), "sx A ER cr ");
    EXPECT_EQ(rowText(row, 4, false), "02 41 ff 0d ");
    EXPECT_EQ(std::string(rulerText(true)), "_______5_______10_______15_______20");
    EXPECT_EQ(std::string(rulerText(false)), "___________5___________10__________15__________20");
}

TEST(MonitorFigures, PageNumberPercentAndPagingBounds) {
    // pageStart | displayedCount | 720 | 712 | Next allowed | Previous allowed
    const struct {
        // A page is 400 bytes and numbering starts at 1, so 290000 is page 290000 / 400 + 1 = 726.
        // The percentage is the page start against a buffer of 1,000,000 bytes, rounded down:
        // 999600 gives 99.
        std::uint32_t pageStart, displayed;
        const char* page;
        const char* percent;
        // Next needs a full page, displayed >= pageStart + 400: 399 bytes are too few, 400 are
        // enough. It can therefore lead to a page that is still empty, as in the rows where both
        // figures are equal. Previous is refused on the first page alone.
        bool next, previous;
    } cases[] = {
        {0, 0, "1", "0", false, false},
        {0, 399, "1", "0", false, false},
        {0, 400, "1", "0", true, false},
        {400, 800, "2", "0", true, true},
        {800, 1000, "3", "0", false, true},
        {9600, 10000, "25", "0", true, true},
        {10000, 10000, "26", "1", false, true},
        {290000, 290400, "726", "29", true, true},
        {400000, 400000, "1001", "40", false, true},
        {999600, 1000000, "2500", "99", true, true},
        {1000000, 1000000, "2501", "100", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pageNumberText(c.pageStart), c.page) << c.pageStart;
        EXPECT_EQ(bufferPercentText(c.pageStart), c.percent) << c.pageStart;
        EXPECT_EQ(nextPageAllowed(c.pageStart, c.displayed), c.next) << c.pageStart << " " << c.displayed;
        EXPECT_EQ(previousPageAllowed(c.pageStart), c.previous) << c.pageStart;
    }
}

}  // namespace
}  // namespace vorn
