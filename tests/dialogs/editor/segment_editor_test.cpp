// The frame segment editor on the headless backend: a new frame and every segment kind loaded
// into its controls, any record shown within its fields, the type and direction changes, the
// BCC Setting button's need of [BCC] in the tail, Cancel and Escape, and what OK stores.
#include "editor/segment_editor.h"

#include "dialogs/editor/editor_dialog_test.h"
#include "document/segment_kind.h"
#include "editor/editor_state.h"

namespace vorn {
namespace {

using namespace segmenteditor;
using SegmentEditor = EditorDialogTest;

// The visible parts of segment group n: data edit, radios, size label and edit.
struct GroupView {
    bool data, radios, size;
    friend bool operator==(const GroupView&, const GroupView&) = default;
};
// The radios, and likewise the size label and edit, count as visible only when both controls of
// the pair are.
GroupView viewOf(const ui::Window& d, int n) {
    return {ui::isVisible(d, dataEdit(n)),
            ui::isVisible(d, firstRadio(n)) && ui::isVisible(d, secondRadio(n)),
            ui::isVisible(d, sizeLabel(n)) && ui::isVisible(d, sizeEdit(n))};
}

// Writes straight into the record, past the editor's checks, so a test can load what the editor
// would not store, such as a size of 300.
void setSegment(SegmentDef& s, std::uint16_t kind, const char* data, std::uint16_t size) {
    s.segKind = kind;
    setFieldText(s.segData, data);
    s.segSize = size;
}

TEST_F(SegmentEditor, OpensANewFrame) {
    const int result = editFrame(5, [](ui::Window& d) {
        // Frames count from 0 and the caption from 1, so frame 5 is the 6th.
        EXPECT_EQ(ui::caption(d), "The 6th Main Frame");
        EXPECT_EQ(ui::focusId(d), frameNameEdit);
        EXPECT_EQ(ui::getText(d, frameNameEdit), "");
        EXPECT_EQ(ui::itemText(d, txRxList, 0), "Send");
        EXPECT_EQ(ui::itemText(d, txRxList, 1), "Receive");
        EXPECT_EQ(ui::selection(d, txRxList), 0);
        EXPECT_FALSE(ui::isVisible(d, immediateResponseLabel));
        EXPECT_FALSE(ui::isVisible(d, immediateResponseEdit));
        EXPECT_EQ(ui::getText(d, headerEdit), "");
        EXPECT_EQ(ui::getText(d, tailEdit), "");
        // limits: name, header, immediate response, tail
        EXPECT_EQ(ui::textLimit(d, frameNameEdit), 15);
        // Eight list bytes at five characters each, as in "[STX]", give 40.
        EXPECT_EQ(ui::textLimit(d, headerEdit), 40);
        // One less than the 16 characters of the field, which leaves room for a closing zero.
        EXPECT_EQ(ui::textLimit(d, immediateResponseEdit), 15);
        EXPECT_EQ(ui::textLimit(d, tailEdit), 40);
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(ui::itemCount(d, typeList(n)), 3);
            EXPECT_EQ(ui::itemText(d, typeList(n), 2), "ARRAY");
            EXPECT_EQ(ui::selection(d, typeList(n)), 0) << n;
            EXPECT_EQ(viewOf(d, n), (GroupView{false, false, false})) << n;
            // Set although the radios are hidden, so a type picked later finds one data type
            // already chosen.
            EXPECT_TRUE(ui::isChecked(d, firstRadio(n)));
            EXPECT_FALSE(ui::isChecked(d, secondRadio(n)));
            // 31 bytes written as hex pairs are 62 characters. ASCII text shares this edit, so its
            // own limit of 31 is left to the check at OK.
            EXPECT_EQ(ui::textLimit(d, dataEdit(n)), 62);
            EXPECT_EQ(ui::textLimit(d, sizeEdit(n)), 3);
        }
        edit::click(d, cancelButton);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(frameUnchanged(5));
}

TEST_F(SegmentEditor, LoadsEveryKindOfSegment) {
    FrameRecord& r = frame(2);
    setFieldText(r.frameName, "POLL");
    // 2 is Receive, which is list index 1 and brings up the immediate-response controls.
    r.txRx = 2;
    // The first listEnd closes the list: four bytes give four tokens, and the rest add nothing to
    // the text.
    const std::uint8_t header[8] = {0x02, 0x03, 0x06, 0x05, listEnd, listEnd, listEnd, listEnd};
    std::memcpy(r.header, header, 8);
    setFieldText(r.immediateResponse, "ANSWER");
    setSegment(r.segments[0], KindConstAscii, "AB", 2);
    setSegment(r.segments[1], KindConstHex, "\x7e\x41", 2);
    setSegment(r.segments[2], KindArrayConvert, "RD1", 12);
    // 300 does not fit in one byte, so the edit must show the full 16-bit size.
    setSegment(r.segments[3], KindArrayNoConvert, "RD2", 300);
    const std::uint8_t tail[8] = {0x03, bccMarker, listEnd, listEnd, listEnd, listEnd, listEnd, listEnd};
    std::memcpy(r.tail, tail, 8);
    editFrame(2, [](ui::Window& d) {
        EXPECT_EQ(ui::getText(d, frameNameEdit), "POLL");
        EXPECT_EQ(ui::selection(d, txRxList), 1);
        EXPECT_TRUE(ui::isVisible(d, immediateResponseEdit));
        EXPECT_TRUE(ui::isVisible(d, immediateResponseLabel));
        EXPECT_EQ(ui::getText(d, immediateResponseEdit), "ANSWER");
        EXPECT_EQ(ui::getText(d, headerEdit), "[STX][ETX][ACK][ENQ]");
        EXPECT_EQ(ui::getText(d, tailEdit), "[ETX][BCC]");
        // segment, type selection, data text, first radio, second radio, radio texts, view, size text
        struct Row {
            int n, type;
            const char *data, *first, *second;
            bool firstOn, secondOn;
            GroupView view;
            const char* size;
        };
        // The size edit stays empty for constants although their records hold 2. Segment 5, which
        // has no kind, still shows the template's "Hex"; loading a constant changes that text to
        // "HEX".
        const Row rows[] = {
            {1, 1, "AB", "HEX", "ASCII", false, true, {true, true, false}, ""},
            {2, 1, "7E41", "HEX", "ASCII", true, false, {true, true, false}, ""},
            {3, 2, "RD1", "Convert", "None", true, false, {true, true, true}, "12"},
            {4, 2, "RD2", "Convert", "None", false, true, {true, true, true}, "300"},
            {5, 0, "", "Hex", "ASCII", true, false, {false, false, false}, ""},
        };
        for (const Row& row : rows) {
            EXPECT_EQ(ui::selection(d, typeList(row.n)), row.type) << row.n;
            EXPECT_EQ(ui::getText(d, dataEdit(row.n)), row.data) << row.n;
            EXPECT_EQ(ui::getText(d, firstRadio(row.n)), row.first) << row.n;
            EXPECT_EQ(ui::getText(d, secondRadio(row.n)), row.second) << row.n;
            EXPECT_EQ(ui::isChecked(d, firstRadio(row.n)), row.firstOn) << row.n;
            EXPECT_EQ(ui::isChecked(d, secondRadio(row.n)), row.secondOn) << row.n;
            EXPECT_EQ(viewOf(d, row.n), row.view) << row.n;
            EXPECT_EQ(ui::getText(d, sizeEdit(row.n)), row.size) << row.n;
        }
        edit::click(d, cancelButton);
    });
}

TEST_F(SegmentEditor, LoadsAnyRecordWithinItsFields) {
    // A record as a file may hold it: a name and a constant that fill their arrays without a
    // terminating zero, a hex size beyond the field, an unknown kind, a header without 0xFD.
    FrameRecord& r = frame(0);
    // Fills all 16 characters, so reading has to stop at the end of the field, as no zero ends the
    // name.
    std::memset(r.frameName, 'N', sizeof r.frameName);
    // Neither Send nor Receive, so the list is left without a selection.
    r.txRx = 7;
    std::memset(r.header, 'H', sizeof r.header);
    r.segments[0].segKind = KindConstHex;
    std::memset(r.segments[0].segData, 0x11, sizeof r.segments[0].segData);
    // Far more than the 32 bytes of the field, where the text must stop: 32 times 0x11 gives 64
    // characters '1'. That is also more than the 62 the edit lets a user type, so the limit does
    // not cut loaded text.
    r.segments[0].segSize = 200;
    r.segments[1].segKind = KindConstAscii;
    std::memset(r.segments[1].segData, 'a', sizeof r.segments[1].segData);
    r.segments[2].segKind = 9;
    std::memset(r.immediateResponse, 'I', sizeof r.immediateResponse);
    editFrame(0, [](ui::Window& d) {
        EXPECT_EQ(ui::getText(d, frameNameEdit), std::string(16, 'N'));
        EXPECT_EQ(ui::selection(d, txRxList), -1);
        // Eight tokens, one per byte: with no listEnd, the end of the array ends the list.
        EXPECT_EQ(ui::getText(d, headerEdit), "[H][H][H][H][H][H][H][H]");
        EXPECT_EQ(ui::getText(d, immediateResponseEdit), std::string(16, 'I'));
        EXPECT_EQ(ui::getText(d, dataEdit(1)), std::string(64, '1'));
        EXPECT_EQ(ui::getText(d, dataEdit(2)), std::string(32, 'a'));
        // the unknown kind selects no type and leaves the group as the template has it
        EXPECT_EQ(ui::selection(d, typeList(3)), -1);
        EXPECT_EQ(viewOf(d, 3), (GroupView{true, true, true}));
        EXPECT_EQ(ui::getText(d, firstRadio(3)), "Hex");
        edit::click(d, cancelButton);
    });
    EXPECT_TRUE(messages().empty());
}

TEST_F(SegmentEditor, TypeAndDirectionChanges) {
    editFrame(0, [](ui::Window& d) {
        // CONST -> ARRAY in a send frame: "SD" replaces the text, "Convert"/"None"
        edit::select(d, typeList(1), 1);
        edit::type(d, dataEdit(1), "abc");
        edit::select(d, typeList(1), 2);
        EXPECT_EQ(ui::getText(d, dataEdit(1)), "SD");
        EXPECT_EQ(viewOf(d, 1), (GroupView{true, true, true}));
        EXPECT_EQ(ui::getText(d, firstRadio(1)), "Convert");
        EXPECT_EQ(ui::getText(d, secondRadio(1)), "None");
        EXPECT_TRUE(ui::isChecked(d, firstRadio(1)));
        // A full designator, so that the change of direction below has typed text to keep: SD1
        // stays although the prefix for Receive is RD.
        edit::type(d, dataEdit(1), "SD1");
        // Moves the choice off the default, so the check after the return to CONST can tell a kept
        // radio from a reset one.
        edit::click(d, secondRadio(1));
        // Receive: the typed designator stays, the immediate-response field appears
        edit::select(d, txRxList, 1);
        EXPECT_EQ(ui::getText(d, dataEdit(1)), "SD1");
        EXPECT_TRUE(ui::isVisible(d, immediateResponseEdit));
        EXPECT_TRUE(ui::isVisible(d, immediateResponseLabel));
        // ARRAY -> CONST keeps text and radios; the first radio reads "HEX"
        edit::select(d, typeList(1), 1);
        EXPECT_EQ(ui::getText(d, dataEdit(1)), "SD1");
        EXPECT_EQ(ui::getText(d, firstRadio(1)), "HEX");
        EXPECT_EQ(ui::getText(d, secondRadio(1)), "ASCII");
        EXPECT_TRUE(ui::isChecked(d, secondRadio(1)));
        EXPECT_EQ(viewOf(d, 1), (GroupView{true, true, false}));
        // and back to ARRAY: the prefix of the new direction replaces the text
        edit::select(d, typeList(1), 2);
        EXPECT_EQ(ui::getText(d, dataEdit(1)), "RD");
        edit::select(d, typeList(1), 0);
        EXPECT_EQ(viewOf(d, 1), (GroupView{false, false, false}));
        edit::select(d, txRxList, 0);
        EXPECT_FALSE(ui::isVisible(d, immediateResponseEdit));
        EXPECT_FALSE(ui::isVisible(d, immediateResponseLabel));
        // a radio click clears only its partner
        edit::select(d, typeList(2), 1);
        edit::click(d, secondRadio(2));
        EXPECT_FALSE(ui::isChecked(d, firstRadio(2)));
        // Group 3 still has its default choice, so the click in group 2 did not reach it.
        EXPECT_TRUE(ui::isChecked(d, firstRadio(3)));
        edit::click(d, cancelButton);
    });
}

// A token runs from a [ to the next ], and its whole content has to be BCC, in upper or lower
// case. In "[STX][X[BCC]" the second token opens before the X, so its content is X[BCC and does
// not match; in "[B]CC]" the first ] already ends the token at B. Characters between tokens are
// passed over, like the x in "[ETX]x[BcC]".
TEST_F(SegmentEditor, TailTextHasBcc) {
    // text, holds the [BCC] token
    const std::pair<const char*, bool> cases[] = {
        {"[ETX][BCC]", true},    {"[STX][bcc]", true}, {"BCC]", false}, {"[STX][B CC]", false},
        {"[STX][X[BCC]", false}, {"[BCC", false},      {"", false},     {"[B]CC]", false},
        {"[ETX]x[BcC]", true},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(tailTextHasBcc(text), expected) << text;
}

TEST_F(SegmentEditor, BccSettingNeedsTheTokenInTheTail) {
    int opened = 0;
    editFrame(0, [&](ui::Window& d) {
        edit::type(d, tailEdit, "[STX][B CC]");
        edit::click(d, bccSettingButton);
        // Registered only after the first click, which must end in the message; opened therefore
        // counts what the second click does.
        ui::headless().onDialog("BccSettings", [&](ui::Window& b) {
            ++opened;
            edit::click(b, ui::idCancel);
        });
        edit::type(d, tailEdit, "[STX][bcc]");
        edit::click(d, bccSettingButton);
        edit::click(d, cancelButton);
    });
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "BCC is not defined in tail");
    EXPECT_EQ(messages()[0].caption, "Computer Link");
    EXPECT_EQ(messages()[0].icon, ui::Icon::Information);
}

TEST_F(SegmentEditor, CancelAndEscapeStoreNothing) {
    for (const bool escape : {false, true}) {
        // Gives the Escape pass the same start as the Cancel pass.
        editorState.reset();
        const int result = editFrame(4, [&](ui::Window& d) {
            edit::named(d, "GONE");
            edit::type(d, tailEdit, "[BCC]");
            // Has to be registered before the click below, which runs the settings dialog inside
            // the editor. Its own OK is pressed there, yet Cancel or Escape in the editor must
            // still leave the record as it was.
            ui::headless().onDialog("BccSettings", [](ui::Window& b) {
                edit::click(b, 804);
                edit::click(b, ui::idOk);
            });
            edit::click(d, bccSettingButton);
            if (escape)
                EXPECT_TRUE(ui::user::key(d, ui::Key::Escape));
            else
                edit::click(d, cancelButton);
        });
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(frameUnchanged(4)) << escape;
    }
}

TEST_F(SegmentEditor, OkStoresTheWholeFrame) {
    // Put into the record directly, as the editor hides the edit for it in a send frame.
    setFieldText(frame(7).immediateResponse, "REPLY");
    frame(7).bcc.bccOptions = 0xA2;  // a flag in the high bits and two's complement
    frame(7).bcc.controlChar = 0x90;
    frame(7).bcc.reserved = 0x55;
    editFrame(7, [](ui::Window& d) {
        edit::named(d, "SEND7");
        edit::type(d, headerEdit, "[STX][A]");
        edit::constant(d, 1, true, "7e41");
        edit::constant(d, 2, false, "Hi");
        // A converting array counts double towards the frame's size limit, but its size is stored
        // as typed, 4.
        edit::array(d, 3, true, "SD1", "4");
        edit::array(d, 4, false, "SD2", "3");
        edit::type(d, tailEdit, "[ETX][BCC]");
        EXPECT_TRUE(ui::user::key(d, ui::Key::Enter));
    });
    EXPECT_TRUE(messages().empty());
    const FrameRecord& r = frame(7);
    EXPECT_EQ(fieldText(r.frameName), "SEND7");
    EXPECT_EQ(r.txRx, 1);
    // Two tokens make two bytes, and listEnd fills the other six.
    const std::uint8_t header[8] = {0x02, 'A', listEnd, listEnd, listEnd, listEnd, listEnd, listEnd};
    EXPECT_EQ(std::memcmp(r.header, header, 8), 0);
    const std::uint8_t tail[8] = {0x03, bccMarker, listEnd, listEnd, listEnd, listEnd, listEnd, listEnd};
    EXPECT_EQ(std::memcmp(r.tail, tail, 8), 0);
    // kind, data, size of each segment
    EXPECT_EQ(r.segments[0].segKind, KindConstHex);
    // Three bytes are compared, so the zero after the constant is checked as well.
    EXPECT_EQ(std::memcmp(r.segments[0].segData, "\x7e\x41\0", 3), 0);
    EXPECT_EQ(r.segments[0].segSize, 2);
    EXPECT_EQ(r.segments[1].segKind, KindConstAscii);
    EXPECT_EQ(fieldText(r.segments[1].segData), "Hi");
    EXPECT_EQ(r.segments[1].segSize, 2);
    EXPECT_EQ(r.segments[2].segKind, KindArrayConvert);
    EXPECT_EQ(fieldText(r.segments[2].segData), "SD1");
    EXPECT_EQ(r.segments[2].segSize, 4);
    EXPECT_EQ(r.segments[3].segKind, KindArrayNoConvert);
    EXPECT_EQ(fieldText(r.segments[3].segData), "SD2");
    EXPECT_EQ(r.segments[3].segSize, 3);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(r.segments[i].segKind, KindNone);
    EXPECT_EQ(r.arrayCount, 1);  // only the arrays without conversion
    // the hidden immediate-response name of a send frame is stored again
    EXPECT_EQ(fieldText(r.immediateResponse), "REPLY");
    // the dialog's settings replace the low bits of byte 13; its high bits, 14 and 15 stay
    const std::uint8_t bcc[16] = {1, 1, 0xFF, 1, 'H', '[', 1, ']', '~', 'T', '[', 0, ']', 0xA2, 0x90, 0x55};
    // bccOptions, controlChar and reserved are the last three bytes of this block, so the values
    // put in before the dialog opened must come back as 0xA2, 0x90 and 0x55.
    EXPECT_EQ(std::memcmp(&r.bcc, bcc, 16), 0);
}

TEST_F(SegmentEditor, ConfirmingAnUnchangedFrameKeepsTheDocumentUnchanged) {
    // A frame without a name is refused, so the first pass gives it one. That pass also puts the
    // record into the form the editor writes, which is the baseline the second OK is measured
    // against.
    editFrame(3, [](ui::Window& d) {
        edit::named(d, "KEEP");
        edit::click(d, okButton);
    });
    copyWorkToSaved();
    editFrame(3, [](ui::Window& d) { edit::click(d, okButton); });
    EXPECT_TRUE(imagesEqual());
}

}  // namespace
}  // namespace vorn
