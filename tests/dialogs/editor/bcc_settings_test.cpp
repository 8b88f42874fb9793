// The BCC Setting dialog opened from the segment editor: the rule buttons and what each enables,
// the mask and range texts stored and shown again, the refused texts with their messages, and
// stored bytes of any value opened safely.
#include "editor/bcc_settings.h"

#include "dialogs/editor/editor_dialog_test.h"
#include "resources/bcc_settings_ids.h"

namespace vorn {
namespace {

using namespace bccsettings;
using BccSettings = EditorDialogTest;

// What the dialog shows.
struct View {
    int rule;  // checked rule button, 0 when none
    bool ascii, hex;
    std::string range;
    bool rangeOn;
    std::string mask;
    bool maskOn;
    int complement;
    bool complementOn;
    friend bool operator==(const View&, const View&) = default;
    // Lets GoogleTest print readable values when two views differ.
    friend std::ostream& operator<<(std::ostream& o, const View& v) {
        return o << v.rule << ' ' << v.ascii << v.hex << ' ' << v.range << ' ' << v.rangeOn << ' ' << v.mask
                 << ' ' << v.maskOn << ' ' << v.complement << ' ' << v.complementOn;
    }
};

// Walks the rule buttons by id, which works only while defaultRadio to mul2Radio are consecutive.
// If several were checked, the highest id would win.
View viewOf(const ui::Window& d) {
    int rule = 0;
    for (int id = defaultRadio; id <= mul2Radio; ++id)
        if (ui::isChecked(d, id)) rule = id;
    return {rule,
            ui::isChecked(d, asciiRadio),
            ui::isChecked(d, hexRadio),
            ui::getText(d, rangeEdit),
            ui::isEnabled(d, rangeEdit),
            ui::getText(d, maskEdit),
            ui::isEnabled(d, maskEdit),
            ui::selection(d, complementList),
            ui::isEnabled(d, complementList)};
}

// Runs the BCC dialog over a segment editor on frame k whose tail holds [BCC]; then OK or
// Cancel in the editor.
void bccDialog(int k, std::function<void(ui::Window&)> action, bool editorOk) {
    ui::headless().onDialog("SgEditor", [=](ui::Window& d) {
        edit::named(d, "F");
        edit::type(d, segmenteditor::tailEdit, "[ETX][BCC]");
        ui::headless().onDialog("BccSettings", action);
        edit::click(d, segmenteditor::bccSettingButton);
        edit::click(d, editorOk ? segmenteditor::okButton : segmenteditor::cancelButton);
    });
    ui::runModal(nullptr, "SgEditor", SGEDITOR, k);
}

TEST_F(BccSettings, OpensANewFrameWithTheDefaultRule) {
    bccDialog(
        0,
        [](ui::Window& b) {
            EXPECT_EQ(ui::caption(b), "BCC Setting");
            EXPECT_EQ(viewOf(b),
                      (View{defaultRadio, true, false, "H[1]~T[BCC-1]", false, "&ff", false, 0, false}));
            EXPECT_EQ(ui::itemCount(b, complementList), 3);
            EXPECT_EQ(ui::itemText(b, complementList, 1), "1's COMP");
            EXPECT_EQ(ui::itemText(b, complementList, 2), "2's COMP");
            edit::click(b, cancelButton);
        },
        false);
    EXPECT_EQ(lastRuleButton, defaultRadio);
}

TEST_F(BccSettings, ChoosingARule) {
    bccDialog(
        0,
        [](ui::Window& b) {
            // Leaving Default replaces the symbolic T[BCC-1] with the editable H[1]~T[0]. After
            // that a typed range survives a change of rule until Default is chosen again. The mask
            // is enabled for sum2 and xor2 but not for sum1, though its text stays.
            edit::click(b, sum2Radio);
            EXPECT_EQ(viewOf(b), (View{sum2Radio, true, false, "H[1]~T[0]", true, "&ff", true, 0, true}));
            edit::type(b, rangeEdit, "H[2]~T[1]");
            edit::click(b, sum1Radio);  // not after Default: the range stays
            EXPECT_EQ(viewOf(b), (View{sum1Radio, true, false, "H[2]~T[1]", true, "&ff", false, 0, true}));
            edit::click(b, xor2Radio);
            EXPECT_EQ(viewOf(b), (View{xor2Radio, true, false, "H[2]~T[1]", true, "&ff", true, 0, true}));
            edit::select(b, complementList, 2);
            edit::click(b, defaultRadio);
            EXPECT_EQ(viewOf(b),
                      (View{defaultRadio, true, false, "H[1]~T[BCC-1]", false, "&ff", false, 0, false}));
            edit::click(b, cancelButton);
        },
        false);
}

TEST_F(BccSettings, OkStoresAndReopensTheSettings) {
    bccDialog(
        3,
        [](ui::Window& b) {
            edit::click(b, hexRadio);
            edit::click(b, xor2Radio);
            edit::type(b, rangeEdit, "H[2]~T[3]");
            edit::type(b, maskEdit, "^0F");
            edit::select(b, complementList, 1);
            edit::click(b, okButton);
            EXPECT_TRUE(b.ended);
        },
        true);
    // In order: rule 5, operator 3 for ^, mask 0x0F, 2 for hex, nine range bytes, then complement
    // 1. An index between brackets is one binary byte, so H[2] holds the value 2 and not the
    // character '2'.
    const std::uint8_t bcc[16] = {5, 3, 0x0F, 2, 'H', '[', 2, ']', '~', 'T', '[', 3, ']', 1, 0, 0};
    EXPECT_EQ(std::memcmp(&frame(3).bcc, bcc, 16), 0);
    // reopened: the stored rule, range, mask and the complement that survived the editor's OK
    bccDialog(
        3,
        [](ui::Window& b) {
            // The mask typed as ^0F comes back as ^f, because the value is stored and not the
            // text.
            EXPECT_EQ(viewOf(b), (View{xor2Radio, false, true, "H[2]~T[3]", true, "^f", true, 1, true}));
            edit::click(b, cancelButton);
        },
        false);
}

TEST_F(BccSettings, MaskAndRangeTexts) {
    struct Case {
        const char* mask;
        std::uint8_t op, value;
    };
    // mask text, stored operator, stored value (the previous value is 0xFF)
    const Case cases[] = {{"|5", 2, 0x05}, {"&", 1, 0xFF},   {"&123", 1, 0xFF},
                          {"ff", 2, 0x0F}, {"^a0", 3, 0xA0}, {"&zz", 1, 0x53}};
    // The first character is taken as the operator, so "ff" gives operator 2 and only the second f
    // as value. "&" and "&123" keep the previous value. In "&zz" each z counts as 35, and 35 * 16
    // + 35 = 0x253, whose low byte is 0x53.
    for (const Case& c : cases) {
        // SetUp runs again so that each case starts from a fresh frame 0 and not from the mask
        // stored by the case before.
        SetUp();
        bccDialog(
            0,
            [&](ui::Window& b) {
                edit::click(b, mul2Radio);
                edit::type(b, rangeEdit, "T[300]~T[0]");
                edit::type(b, maskEdit, c.mask);
                edit::click(b, okButton);
            },
            true);
        const BccSpec& s = frame(0).bcc;
        EXPECT_EQ(s.bccRule, 7) << c.mask;
        EXPECT_EQ(s.maskOp, c.op) << c.mask;
        EXPECT_EQ(s.maskValue, c.value) << c.mask;
        // An index is cut to one byte: 300 - 256 = 44.
        const std::uint8_t range[9] = {'T', '[', 44, ']', '~', 'T', '[', 0, ']'};
        EXPECT_EQ(std::memcmp(s.bccRange, range, 9), 0) << c.mask;
    }
}

TEST_F(BccSettings, RefusedTexts) {
    struct Case {
        int rule;
        const char *range, *mask, *message;
    };
    // rule button, range text, mask text (nullptr: left alone), message (caption "Computer Link")
    const Case cases[] = {
        {sum1Radio, "", nullptr, "BCC range is not defined."},
        {sum2Radio, "H[1]~T[0]", "", "Mask is not defined."},
        {sum2Radio, "H[1]~T[0", "&ff", "BCC range is not valid."},
        {sum2Radio, "H[1~T[0]", "&ff", "BCC range is not valid."},
        {sum2Radio, "H[]~T[0]", "&ff", "BCC range is not valid."},
        {sum2Radio, "H[1]~T[x]", "&ff", "BCC range is not valid."},
        {sum2Radio, "H[1]~", "&ff", "BCC range is not valid."},
        {sum2Radio, "H[1]~T[0]]", "&ff", "BCC range is not valid."},
        {sum2Radio, "H", "&ff", "BCC range is not valid."},
    };
    for (const Case& c : cases) {
        SetUp();
        // Loads the settings of frame 0 as the reference for the comparison after Cancel.
        const PendingBcc before = [] {
            loadPendingBcc(0);
            return pendingBcc;
        }();
        bccDialog(
            0,
            [&](ui::Window& b) {
                edit::click(b, c.rule);
                edit::type(b, rangeEdit, c.range);
                if (c.mask) edit::type(b, maskEdit, c.mask);
                edit::click(b, okButton);
                EXPECT_FALSE(b.ended) << c.range;
                // Cancel after the failed OK keeps the settings as they were
                edit::click(b, cancelButton);
                EXPECT_EQ(std::memcmp(&pendingBcc, &before, sizeof before), 0) << c.range;
            },
            true);
        ASSERT_EQ(messages().size(), 1u) << c.range;
        EXPECT_EQ(messages()[0].text, c.message) << c.range;
        EXPECT_EQ(messages()[0].caption, "Computer Link");
        EXPECT_EQ(messages()[0].icon, ui::Icon::Information);
        // The editor still ends with OK, so the frame must show the default rule 1 and H[1], with
        // nothing taken from the refused input.
        EXPECT_TRUE(frame(0).bcc.bccRule == 1 && frame(0).bcc.bccRange[2] == 1) << c.range;
    }
}

TEST_F(BccSettings, DefaultForcesNoComplementAndKeepsTheRest) {
    frame(2).bcc.bccRule = 3;
    frame(2).bcc.bccOptions = 0x12;
    frame(2).bcc.maskOp = 2;
    frame(2).bcc.maskValue = 0x34;
    bccDialog(
        2,
        [](ui::Window& b) {
            EXPECT_EQ(viewOf(b), (View{sum2Radio, true, false, "H[1]~T[0]", true, "|34", true, 2, true}));
            edit::click(b, defaultRadio);
            EXPECT_FALSE(ui::user::select(b, complementList, 2));  // disabled
            // The disabled list refuses the user, so the selection is forced here. OK must ignore
            // it: under Default the complement is stored as 0 whatever the list shows.
            ui::setSelection(b, complementList, 2);
            edit::click(b, okButton);
        },
        true);
    // The complement is the low half of bccOptions: 0x12 opened as selection 2 and becomes 0x10.
    // Operator 2 and mask 0x34 stay although Default disables the mask.
    const std::uint8_t bcc[16] = {1, 2, 0x34, 1, 'H', '[', 1, ']', '~', 'T', '[', 0, ']', 0x10, 0, 0};
    EXPECT_EQ(std::memcmp(&frame(2).bcc, bcc, 16), 0);
}

TEST_F(BccSettings, StoredBytesOfAnyValueOpenSafely) {
    BccSpec& s = frame(1).bcc;
    // None of these values has a control to match: rule 9 checks no button, operator 0 gives an
    // empty mask text, complement 15 has no list entry, and the zero byte ends the range text at
    // once.
    s.bccRule = 9;
    s.maskOp = 0;
    s.bccOptions = 0x0F;
    s.bccRange[0] = 0;
    lastRuleButton = xor1Radio;
    bccDialog(
        1,
        [](ui::Window& b) {
            EXPECT_EQ(viewOf(b), (View{0, true, false, "", true, "", true, -1, true}));
            edit::click(b, cancelButton);
        },
        false);
    // With no rule button checked on opening, the remembered one stays as it was.
    EXPECT_EQ(lastRuleButton, xor1Radio);
}

}  // namespace
}  // namespace vorn
