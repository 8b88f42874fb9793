// The segment editor's input rules through its OK: the first broken rule's message and caption
// for each rule in its order, the values a passing frame stores, and a refused commit that
// leaves the document as it was.
#include "editor/input_rules.h"

#include <functional>

#include "dialogs/editor/editor_dialog_test.h"
#include "document/segment_kind.h"

namespace vorn {
namespace {

using namespace segmenteditor;
using namespace edit;
using InputRules = EditorDialogTest;

using Fill = std::function<void(ui::Window&)>;

// One row of the rule table. message and stored are independent: the row with an array text of 40
// characters expects no message and no storing either, so OK leaves the dialog open in silence.
struct RuleCase {
    const char* what;
    Fill fill;            // what the user enters into a send frame named "F" before OK
    const char* message;  // nullptr: no message
    const char* caption;
    bool stored;  // OK stored the frame and closed the dialog
};

// Each case starts from a send frame named "F"; these take the name or the direction away.
Fill unnamed(Fill more = [](ui::Window&) {}) {
    return [=](ui::Window& d) {
        type(d, frameNameEdit, "");
        more(d);
    };
}

Fill unselected() {
    return [](ui::Window& d) { ui::setSelection(d, txRxList, -1); };
}

Fill constantIn(int n, bool hex, std::string text) {
    return [=](ui::Window& d) { constant(d, n, hex, text); };
}

Fill arrayIn(int n, std::string designator, std::string size) {
    return [=](ui::Window& d) { array(d, n, true, designator, size); };
}

// Segment n as a constant (type 1) or array (type 2) with both radio buttons off, a state the
// program can reach.
Fill untyped(int n, int type) {
    return [=](ui::Window& d) {
        // The segment is first filled in properly, so the missing data type is the only rule left
        // to break.
        type == 1 ? constant(d, n, true, "41") : array(d, n, true, "SD1", "1");
        ui::setChecked(d, firstRadio(n), false);
        ui::setChecked(d, secondRadio(n), false);
    };
}

// 2 x 128 bytes of a converting array and one more byte.
Fill arrayAndConstant() {
    return [](ui::Window& d) {
        array(d, 1, true, "SD1", "128");
        constant(d, 2, false, "x");
    };
}

// Arrays of the given designators in segments 1, 2, ... of a frame of the direction.
Fill arrays(int direction, std::vector<std::string> designators) {
    return [=](ui::Window& d) {
        select(d, txRxList, direction);
        // The index counts from 0 and the segments from 1, so {"SD1", "SD3"} puts SD3 into segment
        // 2, the one the caption must name.
        for (std::size_t i = 0; i < designators.size(); ++i)
            array(d, static_cast<int>(i) + 1, true, designators[i], "1");
    };
}

Fill eightConstants() {
    return [](ui::Window& d) {
        // 8 x 31 = 248 bytes, below the 256 that are accepted, with each constant at its own limit
        // of 31.
        for (int n = 1; n <= 8; ++n) constant(d, n, false, std::string(31, 'c'));
    };
}

// The rows also fix the order of the checks: a bad constant is reported before a missing name, and
// a missing name before a bad array. Hex text is judged in pairs: "0100" and "1000" contain the
// byte 00 and are refused, while "A00B" is A0 and 0B and passes. Plain designators count up from 1
// along the segments; dotted ones may start elsewhere but share one number, and the two forms do
// not mix.
TEST_F(InputRules, FirstBrokenRuleIsReported) {
    const char* frameError = "Input Error";
    const char* seg1 = "Input Error:1th Segment";
    const char* seg2 = "Input Error:2th Segment";
    const char* seg3 = "Input Error:3th Segment";
    const char* invalidArray = "Invalid Array";
    // what, user input, message, caption, stored
    const RuleCase cases[] = {
        {"no name", unnamed(), "Frame Name is not defined.", frameError, false},
        {"no direction", unselected(), "Tx/Rx is not selected.", frameError, false},
        {"empty ASCII", constantIn(1, false, ""), "Constant is not defined.", seg1, false},
        {"empty hex", constantIn(1, true, ""), "Invalid Constant.", seg1, false},
        {"hex 0100", constantIn(2, true, "0100"), "Invalid Constant.", seg2, false},
        {"hex 1000", constantIn(1, true, "1000"), "Invalid Constant.", seg1, false},
        {"hex odd", constantIn(1, true, "414"), "Invalid Constant.", seg1, false},
        {"hex A00B", constantIn(1, true, "A00B"), nullptr, nullptr, true},
        {"hex lower case", constantIn(1, true, "7e41"), nullptr, nullptr, true},
        {"31 ASCII", constantIn(1, false, std::string(31, 'x')), nullptr, nullptr, true},
        {"32 ASCII", constantIn(1, false, std::string(32, 'x')), "ASCII Constant's Max input number is 31.",
         seg1, false},
        {"CONST untyped", untyped(2, 1), "Data Type is not selected after selecting CONST", seg2, false},
        {"ARRAY untyped", untyped(1, 2), "Data Type is not selected after selecting array", seg1, false},
        {"array without text", arrayIn(1, "", "1"), "Not defined in array and constant", seg1, false},
        {"eight 31-byte constants", eightConstants(), nullptr, nullptr, true},
        {"128 converted = 256", arrayIn(1, "SD1", "128"), nullptr, nullptr, true},
        {"256 + 1 byte", arrayAndConstant(), "Invalid Segment Size", frameError, false},
        {"size 256", arrayIn(1, "SD1", "256"), "Invalid Array Size", seg1, false},
        {"size empty", arrayIn(1, "SD1", ""), "Invalid Array Size", seg1, false},
        {"size letters", arrayIn(1, "SD1", "ab"), "Invalid Array Size", seg1, false},
        {"five arrays", arrays(0, {"SD1", "SD2", "SD3", "SD4", "SD5"}),
         "You must not set array size larger than 4.", frameError, false},
        {"SD1 SD2", arrays(0, {"SD1", "SD2"}), nullptr, nullptr, true},
        {"SD1 SD3", arrays(0, {"SD1", "SD3"}), invalidArray, seg2, false},
        {"SD2", arrays(0, {"SD2"}), invalidArray, seg1, false},
        {"SD3.", arrays(0, {"SD3."}), nullptr, nullptr, true},
        {"SD1. SD1.", arrays(0, {"SD1.", "SD1."}), nullptr, nullptr, true},
        {"SD1. SD2.", arrays(0, {"SD1.", "SD2."}), invalidArray, seg2, false},
        {"SD1 SD1.", arrays(0, {"SD1", "SD1."}), invalidArray, seg2, false},
        {"sd1", arrays(0, {"sd1"}), invalidArray, seg1, false},
        {"SD", arrays(0, {"SD"}), invalidArray, seg1, false},
        {"RD1 in a send frame", arrays(0, {"RD1"}), invalidArray, seg1, false},
        {"RD1 RD2 RD3 RD4", arrays(1, {"RD1", "RD2", "RD3", "RD4"}), nullptr, nullptr, true},
        {"RD4. RD4.", arrays(1, {"RD4.", "RD4."}), nullptr, nullptr, true},
        {"SD1 in a receive frame", arrays(1, {"SD1"}), invalidArray, seg1, false},
        // every prefix is tested before any designator: segment 2's prefix before segment 1's number
        {"prefix pass first", arrays(0, {"SD2", "RD1"}), invalidArray, seg2, false},
        {"designator pass second", arrays(0, {"SD1", "SD3", "SD2"}), invalidArray, seg2, false},
        {"segment-3 constant before the name", unnamed(constantIn(3, true, "0G")), "Invalid Constant.", seg3,
         false},
        {"the name before a segment-3 array", unnamed(arrayIn(3, "SD2", "1")), "Frame Name is not defined.",
         frameError, false},
        {"array text of 40", arrayIn(1, std::string(40, 'S'), "1"), nullptr, nullptr, false},
    };
    for (const RuleCase& c : cases) {
        // gtest calls SetUp once per test, so it is called again here for each row: frame 9 and
        // the message list must not carry anything over from the row before.
        SetUp();
        bool closedByOk = false;
        editFrame(9, [&](ui::Window& d) {
            // The name and direction go in before the row's own input, so that unnamed and
            // unselected can take them away again.
            named(d, "F");
            c.fill(d);
            click(d, okButton);
            // Read before Cancel, which ends the dialog too and would make a refused OK look like
            // an accepted one.
            closedByOk = d.ended;
            if (!d.ended) click(d, cancelButton);
        });
        EXPECT_EQ(closedByOk, c.stored) << c.what;
        // SetUp made both copies equal, so a difference in the work copy means that OK wrote the
        // frame.
        EXPECT_EQ(!frameUnchanged(9), c.stored) << c.what;
        if (!c.message) {
            EXPECT_TRUE(messages().empty()) << c.what;
            continue;
        }
        // Has to stop the test on failure, as the lines below index the first message. A second
        // message would mean that checking went on after the first broken rule.
        ASSERT_EQ(messages().size(), 1u) << c.what;
        EXPECT_EQ(messages()[0].text, c.message) << c.what;
        EXPECT_EQ(messages()[0].caption, c.caption) << c.what;
        EXPECT_EQ(messages()[0].icon, ui::Icon::Information) << c.what;
        EXPECT_EQ(messages()[0].buttons, ui::Buttons::Ok) << c.what;
    }
}

TEST_F(InputRules, StoredValues) {
    editFrame(1, [](ui::Window& d) {
        named(d, "SIZES", 1);
        constant(d, 1, true, "A00B");
        // Sizes keep only their low byte: 300 - 256 = 44 and -56 + 256 = 200. The total of 2 + 44
        // + 200 + 2 = 248 bytes stays within the limit. A size of 256 would become 0, which fits
        // its refusal in the table above.
        array(d, 2, false, "RD1", "300");
        array(d, 3, false, "RD2", "-56");
        constant(d, 4, true, "7e41");
        click(d, okButton);
    });
    ASSERT_TRUE(messages().empty());
    const FrameRecord& r = frame(1);
    // List index 1, Receive, is stored as 2.
    EXPECT_EQ(r.txRx, 2);
    // segment, kind, first three data bytes, size
    struct Row {
        int i;
        unsigned kind;
        std::uint8_t data[3];
        unsigned size;
    };
    const Row rows[] = {
        {0, KindConstHex, {0xA0, 0x0B, 0}, 2},
        {1, KindArrayNoConvert, {'R', 'D', '1'}, 44},
        {2, KindArrayNoConvert, {'R', 'D', '2'}, 200},
        {3, KindConstHex, {0x7E, 0x41, 0}, 2},
    };
    for (const Row& row : rows) {
        const SegmentDef& s = r.segments[row.i];
        EXPECT_EQ(s.segKind, row.kind) << row.i;
        EXPECT_EQ(std::memcmp(s.segData, row.data, 3), 0) << row.i;
        EXPECT_EQ(s.segSize, row.size) << row.i;
    }
    EXPECT_EQ(r.arrayCount, 2);
}

TEST_F(InputRules, EmptyListsAndAFailedCommitLeaveEverything) {
    // Both lists start with a real byte, so listEnd in that place at the end shows that the
    // emptied edits were stored.
    frame(6).header[0] = 0x02;
    frame(6).tail[0] = 0x03;
    copyWorkToSaved();
    editFrame(6, [](ui::Window& d) {
        named(d, "");
        type(d, headerEdit, "");
        type(d, tailEdit, "");
        constant(d, 1, false, "x");
        click(d, okButton);  // refused: no name
        // A refused OK keeps the dialog open with the texts as typed, the emptied header included,
        // so only the name is left to add.
        EXPECT_FALSE(d.ended);
        EXPECT_EQ(ui::getText(d, dataEdit(1)), "x");
        EXPECT_EQ(ui::getText(d, headerEdit), "");
        type(d, frameNameEdit, "F");
        click(d, okButton);
    });
    // The one message belongs to the refused OK; the second OK adds none.
    EXPECT_EQ(messages().size(), 1u);
    for (const std::uint8_t b : frame(6).header) EXPECT_EQ(b, listEnd);
    for (const std::uint8_t b : frame(6).tail) EXPECT_EQ(b, listEnd);
}

}  // namespace
}  // namespace vorn
