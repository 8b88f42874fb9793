// Dialog units to pixels: MulDiv's rounding, the horizontal base unit from the advance of the
// 52 letters, and the quarter and eighth of the base units.
#include "platform/ui/dialog_units.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int value, numerator, denominator, expected;
    };
    // value, numerator, denominator, value * numerator / denominator rounded
    const Case cases[] = {
        {0, 6, 4, 0},    {1, 6, 4, 2},     {2, 6, 4, 3},
        {3, 6, 4, 5},    {-1, 6, 4, -2},   {-3, 6, 4, -5},
        {5, 13, 8, 8},   {4, 13, 8, 7},    {7, 13, 8, 11},
        {-4, 13, 8, -7}, {1, 1, 3, 0},     {2, 1, 3, 1},
        {-2, 1, 3, -1},  {310, 6, 4, 465}, {1 << 20, 1 << 10, 4, 1 << 28},  // the product does not overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(mulDiv(c.value, c.numerator, c.denominator), c.expected)
            << c.value << " * " << c.numerator << " / " << c.denominator;
}

TEST(DialogUnits, BaseUnitXFromTheAdvanceOfFiftyTwoLetters) {
    struct Case {
        int advance, expected;
    };
    // advance of "A".."Z""a".."z" in pixels, horizontal base unit
    const Case cases[] = {{0, 0}, {311, 6}, {312, 6}, {337, 6}, {338, 7}, {364, 7}, {390, 8}};
    for (const Case& c : cases) EXPECT_EQ(baseUnitX(c.advance), c.expected) << c.advance;
}

TEST(DialogUnits, UnitsToPixelsUseQuarterAndEighthOfTheBaseUnits) {
    const BaseUnits b{6, 13};
    EXPECT_EQ(unitsToPixelsX(310, b), 465);
    EXPECT_EQ(unitsToPixelsY(211, b), 343);             // 342.875
    EXPECT_EQ(unitsToPixelsY(4, b), 7);                 // 6.5 rounds up
    EXPECT_EQ(unitsToPixelsX(1, BaseUnits{7, 16}), 2);  // 1.75
    EXPECT_EQ(unitsToPixelsY(12, BaseUnits{7, 16}), 24);
}

}  // namespace
}  // namespace ui
