// Array values by data area: numbered arrays take their own area from its first element, arrays
// of one same-name designator take consecutive elements of the one area; what an area does not
// hold is 0, and a received frame's values go back into the areas they came from.
#include "frames/array_values.h"

#include <gtest/gtest.h>

#include "support/frame_defs.h"

namespace vorn::frames {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

FrameWire wireOf(const FrameRecord& r) { return *frameWire(r, 0); }

TEST(ArrayValues, NumberedArraysEachTakeTheirOwnArea) {
    const FrameWire f =
        wireOf(frameRecord("F", 1, {0x02}, {convertArray("SD1", 2), ascii("-"), rawArray("SD2", 3)}, {}));
    const AreaValues areas{{"SD1", {1, 2, 3}}, {"SD2", {9}}};
    EXPECT_EQ(arraysFromAreas(f, areas), (std::vector<Bytes>{{1, 2}, {9, 0, 0}}));
    EXPECT_EQ(areasOf(f), (std::vector<std::string>{"SD1", "SD2"}));
    EXPECT_EQ(elementsIn(f, "SD2"), 3u);
    EXPECT_EQ(elementsIn(f, "SD3"), 0u);
}

TEST(ArrayValues, SameNameArraysTakeConsecutiveElementsOfOneArea) {
    const FrameWire f = wireOf(frameRecord("F", 1, {}, {convertArray("SD1.", 2), rawArray("SD1.", 2)}, {}));
    EXPECT_EQ(arraysFromAreas(f, {{"SD1", {10, 11, 12}}}), (std::vector<Bytes>{{10, 11}, {12, 0}}));
    EXPECT_EQ(areasOf(f), (std::vector<std::string>{"SD1"}));
    EXPECT_EQ(elementsIn(f, "SD1"), 4u);
    EXPECT_EQ(areaOf("SD1."), "SD1");
    EXPECT_EQ(areaOf("RD2"), "RD2");
}

TEST(ArrayValues, ReceivedValuesGoBackWhereTheyCameFrom) {
    AreaValues areas{{"RD1", {7, 7, 7, 7, 7}}};
    const std::vector<SegmentValue> same{{1, KindArrayConvert, {1, 2}, "RD1."},
                                         {2, KindConstAscii, {'x'}, ""},
                                         {3, KindArrayNoConvert, {3}, "RD1."}};
    storeArrays(same, areas);
    EXPECT_EQ(areas.at("RD1"), (Bytes{1, 2, 3, 7, 7}));
    const std::vector<SegmentValue> numbered{{1, KindArrayConvert, {4}, "RD1"},
                                             {2, KindArrayConvert, {5, 6}, "RD2"}};
    storeArrays(numbered, areas);
    EXPECT_EQ(areas.at("RD1"), (Bytes{4, 2, 3, 7, 7}));
    EXPECT_EQ(areas.at("RD2"), (Bytes{5, 6}));
}

}  // namespace
}  // namespace vorn::frames
