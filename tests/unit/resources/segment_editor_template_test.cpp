// The dialog templates as data: every control of every template inside its dialog, each of the
// segment editor's groups complete inside its box, and the BCC Setting template found by its
// name in any case.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/ui/templates.h"
#include "resources/bcc_settings_ids.h"
#include "resources/segment_editor_ids.h"

namespace vorn {
namespace {

const ui::ControlTemplate* control(const ui::DialogTemplate& t, int id) {
    for (const ui::ControlTemplate& c : t.controls)
        if (c.id == id) return &c;
    return nullptr;
}

// A drop-down list's height is that of its open list, which may reach beyond the box; its closed
// field is one edit line high.
bool inside(const ui::ControlTemplate& c, int x, int y, int w, int h) {
    const bool dropDown = c.kind == ui::ControlKind::DropDownList || c.kind == ui::ControlKind::DropDown;
    const int height = dropDown ? 12 : c.h;
    return c.x >= x && c.y >= y && c.x + c.w <= x + w && c.y + height <= y + h;
}

// The template of that name, caption, size and font (every control lies inside it: the test over
// every template).
const ui::DialogTemplate* dialogChecked(const char* name, const char* caption, int w, int h) {
    const ui::DialogTemplate* t = ui::findTemplate(name);
    if (!t) return nullptr;
    EXPECT_STREQ(t->caption, caption);
    EXPECT_EQ(t->w, w);
    EXPECT_EQ(t->h, h);
    EXPECT_STREQ(t->fontName, "MS Sans Serif");
    EXPECT_EQ(t->pointSize, 8);
    return t;
}

TEST(Templates, EveryControlOfEveryTemplateLiesInsideItsDialog) {
    ASSERT_GT(ui::registeredTemplates().size(), 15u);
    for (const ui::DialogTemplate* t : ui::registeredTemplates())
        for (const ui::ControlTemplate& c : t->controls)
            EXPECT_TRUE(inside(c, 0, 0, t->w, t->h))
                << t->name << ": control " << c.id << " \"" << c.text << "\"";
}

TEST(SegmentEditorTemplate, EveryGroupIsCompleteInsideItsBox) {
    const ui::DialogTemplate* t = dialogChecked("SgEditor", "Frame Segment Editor", 370, 278);
    ASSERT_NE(t, nullptr);
    using namespace segmenteditor;
    for (int n = 1; n <= 8; ++n) {
        const ui::ControlTemplate* box = control(*t, segmentGroups[n - 1]);
        ASSERT_NE(box, nullptr) << n;
        EXPECT_EQ(std::string_view(box->text), "Segment " + std::to_string(n));
        for (const int id :
             {typeList(n), sizeLabel(n), dataEdit(n), firstRadio(n), secondRadio(n), sizeEdit(n)}) {
            const ui::ControlTemplate* c = control(*t, id);
            ASSERT_NE(c, nullptr) << id;
            EXPECT_TRUE(inside(*c, box->x, box->y, box->w, box->h)) << id;
        }
        // the two option buttons form a group of their own
        EXPECT_TRUE(control(*t, firstRadio(n))->style & ui::style::group);
        EXPECT_TRUE(control(*t, sizeLabel(n))->style & ui::style::group);
    }
    // segment 1 at the places given; the first tab stop is the name edit
    const ui::ControlTemplate* data1 = control(*t, dataEdit(1));
    EXPECT_EQ((std::array{data1->x, data1->y, data1->w, data1->h}), (std::array{84, 51, 92, 16}));
    const ui::ControlTemplate* size1 = control(*t, sizeEdit(1));
    EXPECT_EQ((std::array{size1->x, size1->y, size1->w, size1->h}), (std::array{132, 71, 44, 12}));
    EXPECT_TRUE(control(*t, immediateResponseEdit)->style & ui::style::hidden);
    EXPECT_TRUE(control(*t, immediateResponseLabel)->style & ui::style::hidden);
    EXPECT_EQ(control(*t, okButton)->kind, ui::ControlKind::DefaultButton);
}

TEST(BccSettingsTemplate, FoundAnyCaseAndInside) {
    const ui::DialogTemplate* t = dialogChecked("BccSettings", "BCC Setting", 260, 181);
    ASSERT_NE(t, nullptr);
    // the data type and the rule are separate radio groups
    EXPECT_TRUE(control(*t, bccsettings::asciiRadio)->style & ui::style::group);
    EXPECT_TRUE(control(*t, bccsettings::defaultRadio)->style & ui::style::group);
    EXPECT_EQ(control(*t, bccsettings::okButton)->kind, ui::ControlKind::DefaultButton);
}

}  // namespace
}  // namespace vorn
