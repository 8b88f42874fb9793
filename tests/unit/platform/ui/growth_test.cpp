// How the controls of a resizable window follow its size: the arithmetic of growth.h for every
// combination of the style bits, and the model's resizing by the user with the places and text
// areas that follow from it on the headless backend. Qt's placing in pixels is in
// tests/gui/resize_gui_test.cpp.
#include "platform/ui/growth.h"

#include <gtest/gtest.h>

#include "platform/ui/headless/headless.h"

namespace ui {
namespace {

TEST(Growth, EachBitMovesTheEdgesItNames) {
    namespace st = style;
    struct Case {
        unsigned bits;
        int dx, dy;
        Rect expected;
    };
    // style bits, growth across and down, the place (left, top, right, bottom) from {10, 20, 50, 40}
    const Case cases[] = {
        {0, 30, 12, {10, 20, 50, 40}},
        {st::growRight, 30, 12, {10, 20, 80, 40}},
        {st::growDown, 30, 12, {10, 20, 50, 52}},
        {st::moveRight, 30, 12, {40, 20, 80, 40}},
        {st::moveDown, 30, 12, {10, 32, 50, 52}},
        {st::growRight | st::growDown, 30, 12, {10, 20, 80, 52}},
        {st::moveRight | st::growDown, 30, 12, {40, 20, 80, 52}},
        {st::growRight | st::moveDown, 30, 12, {10, 32, 80, 52}},
        {st::moveRight | st::moveDown, 30, 12, {40, 32, 80, 52}},
        {st::growRight | st::moveRight, 30, 12, {40, 20, 80, 40}},  // moving takes the right edge along once
        {st::group | st::fixedPitch | st::followEnd, 30, 12, {10, 20, 50, 40}},
        {st::growRight | st::growDown | st::moveRight | st::moveDown, 0, 0, {10, 20, 50, 40}},
    };
    for (const Case& c : cases) {
        const Rect r = grownPlace(Rect{10, 20, 50, 40}, c.bits, c.dx, c.dy);
        EXPECT_EQ(r, c.expected) << "bits " << c.bits << ": " << r.left << "," << r.top << "," << r.right
                                 << "," << r.bottom;
    }
}

constexpr int nameEdit = 10, logPane = 11;
namespace st = style;
constexpr ControlTemplate controls[] = {
    {ControlKind::Edit, nameEdit, "", 5, 5, 90, 12, st::growRight},
    {ControlKind::Edit, logPane, "", 5, 20, 90, 30, st::multiline | st::growRight | st::growDown},
    {ControlKind::DefaultButton, idOk, "OK", 55, 52, 40, 14, st::moveRight | st::moveDown},
};
constexpr DialogTemplate resizableDialog{
    "GrowthTest", "Grows", 0, 0, 100, 70, "MS Sans Serif", 8, nullptr, controls, windowStyle::resizable};
constexpr DialogTemplate fixedDialog{"GrowthFixedTest", "Fixed", 0,       0,       100, 70,
                                     "MS Sans Serif",   8,       nullptr, controls};
const Registered registered[] = {Registered{resizableDialog}, Registered{fixedDialog}};

bool ignore(Window&, const Event&) { return false; }

class GrowthTest : public ::testing::Test {
protected:
    void SetUp() override { headless().reset(); }
    void TearDown() override { headless().reset(); }
};

TEST_F(GrowthTest, TheUserResizesAResizableWindowAndItsControlsFollow) {
    Window* w = createModeless(nullptr, "GrowthTest", ignore);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(windowSize(*w), (Size{100, 70}));
    EXPECT_EQ(controlPlace(*w, logPane), (Rect{5, 20, 95, 50}));
    // 90 by 30 units at 6 by 13 pixels a base unit: 135 by 48.75, the border inside.
    EXPECT_EQ(formatRect(*w, logPane), (Rect{1, 1, 134, 48}));

    const int before = headless().changes;
    EXPECT_TRUE(user::resize(*w, 160, 100));
    EXPECT_EQ(headless().changes, before + 1);
    EXPECT_EQ(windowSize(*w), (Size{160, 100}));
    EXPECT_EQ(controlPlace(*w, nameEdit), (Rect{5, 5, 155, 17}));
    EXPECT_EQ(controlPlace(*w, logPane), (Rect{5, 20, 155, 80}));
    EXPECT_EQ(controlPlace(*w, idOk), (Rect{115, 82, 155, 96}));
    EXPECT_EQ(controlPlace(*w, 999), Rect{});
    // 150 by 60 units: 225 by 97.5 pixels.
    EXPECT_EQ(formatRect(*w, logPane), (Rect{1, 1, 224, 97}));

    // width, height asked for; the size taken: never below the template's, never past the limit
    const std::pair<Size, Size> sizes[] = {
        {{50, 20}, {100, 70}},
        {{120, 10}, {120, 70}},
        {{100'000, -5}, {windowUnitLimit, 70}},
    };
    for (const auto& [asked, taken] : sizes) {
        EXPECT_TRUE(user::resize(*w, asked.width, asked.height));
        EXPECT_EQ(windowSize(*w), taken) << asked.width << " x " << asked.height;
    }
}

TEST_F(GrowthTest, AWindowThatIsNotResizableKeepsItsSize) {
    Window* w = createModeless(nullptr, "GrowthFixedTest", ignore);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(user::resize(*w, 160, 100));
    EXPECT_EQ(windowSize(*w), (Size{100, 70}));
    EXPECT_EQ(controlPlace(*w, idOk), (Rect{55, 52, 95, 66}));
}

}  // namespace
}  // namespace ui
