// The main window's frame list and information panel: the rows and lines of a new document and
// of any bytes, Enter and double-click opening the segment editor, Delete clearing a frame, and
// the keys only while the list has the focus.
#include "app/frame_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/app.h"
#include "dialogs/editor/editor_dialog_test.h"
#include "document/frame_image.h"
#include "document/segment_kind.h"
#include "editor/editor_state.h"
#include "platform/ui/headless/headless.h"
#include "resources/main_window_ids.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using namespace mainwindow;

// Checks how frame records in the working image appear as list rows and information lines, and how
// keys and double-clicks lead to the segment editor. Tests either write records directly or script
// the editor through onDialog, which has to be registered before the input that opens the dialog.
// A direct write reaches the rows through rebuildFrameList or when the editor closes; selecting a
// row then fills the information lines. The working image, the editor state and the headless
// backend are shared globals, so SetUp and TearDown reset them.
class FrameList : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        // The editor state outlives the window, so without this reset one test's editing could
        // reach the next.
        editorState.reset();
        main = createApplicationWindow();
        ASSERT_NE(main, nullptr);
        ui::drainPostedEvents();
        // The tests write into the image directly, so they must not run if creating the window
        // left it null.
        ASSERT_NE(workImage, nullptr);
    }
    void TearDown() override {
        ui::headless().reset();
        freeImages();
    }

    // The information lines: direction, header, SG1..SG8, tail, BCC.
    std::vector<std::string> infoLines() const {
        std::vector<std::string> out{ui::getText(*main, directionLine), ui::getText(*main, headerLine)};
        // Relies on the eight segment lines having consecutive control ids.
        for (int i = 0; i < 8; ++i) out.push_back(ui::getText(*main, firstSegmentLine + i));
        out.push_back(ui::getText(*main, tailLine));
        out.push_back(ui::getText(*main, bccLine));
        return out;
    }
    std::string row(int k) const { return ui::itemText(*main, frameList, k); }
    bool key(ui::Key k) { return ui::user::key(*main, k); }

    testing_support::TempDir dir;
    ui::Window* main = nullptr;
};

// The texts while no row is selected. They differ from those of a selected empty frame, which
// shows " null" after each segment, and "Header:" without the trailing space.
const std::vector<std::string> bareLines{
    "Tx/Rx:", "Header: ", "SG1:", "SG2:", "SG3:", "SG4:", "SG5:", "SG6:", "SG7:", "SG8:", "Tailer:", "BCC: "};

// Builds the expected twelve lines in the order infoLines() reads them. Segments not given become
// " null": {" constant", " array"} yields "SG1: constant", "SG2: array", then "SG3: null" to "SG8:
// null". The caller supplies the space after the colon.
std::vector<std::string> lines(const char* direction, const char* header, std::vector<const char*> segments,
                               const char* tail, const char* bcc) {
    std::vector<std::string> out{direction, header};
    for (int i = 0; i < 8; ++i) {
        const char* what =
            i < static_cast<int>(segments.size()) ? segments[static_cast<std::size_t>(i)] : " null";
        out.push_back("SG" + std::to_string(i + 1) + ":" + what);
    }
    out.push_back(tail);
    out.push_back(bcc);
    return out;
}

// Fills the eight bytes with the end byte before copying, so a shorter list is terminated: {0x02,
// 'A'} is followed by six end bytes. More than eight bytes would overrun the array.
void setList(std::uint8_t (&list)[8], std::initializer_list<std::uint8_t> bytes) {
    std::memset(list, listEnd, 8);
    std::copy(bytes.begin(), bytes.end(), list);
}

TEST_F(FrameList, NewDocumentRowsAndBareLines) {
    ASSERT_EQ(ui::itemCount(*main, frameList), 64);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(row(k), std::to_string(k) + " ");
    EXPECT_EQ(ui::selection(*main, frameList), -1);
    EXPECT_EQ(infoLines(), bareLines);
    ASSERT_TRUE(ui::user::select(*main, frameList, 5));
    // Selecting an unnamed frame is enough to replace the bare lines; a new frame has direction
    // Send and no BCC.
    EXPECT_EQ(infoLines(), lines("Tx/Rx: Send", "Header:", {}, "Tailer:", "BCC: None"));
}

// One table row: a change applied to a cleared frame, and the twelve lines expected from it.
struct InfoCase {
    const char* what;
    std::function<void(FrameRecord&)> record;
    std::vector<std::string> lines;
};

TEST_F(FrameList, InformationLines) {
    // what, frame 3 as stored, the lines shown when row 3 is selected
    const InfoCase cases[] = {
        {"STX A / ETX BCC / SUM 1",
         [](FrameRecord& r) {
             setList(r.header, {0x02, 'A'});
             setList(r.tail, {0x03, bccMarker});
             r.bcc.bccRule = 2;
         },
         lines("Tx/Rx: Send", "Header:[STX][A]", {}, "Tailer:[ETX][BCC]", "BCC: SUM 1")},
        {"header cut at 16 characters",
         [](FrameRecord& r) {
             // The full text "[STX][ETX][ACK][ENQ]" has 20 characters; the cut at 16 leaves three
             // names and one opening bracket.
             setList(r.header, {0x02, 0x03, 0x06, 0x05});
             r.txRx = 2;
         },
         lines("Tx/Rx: Receive", "Header:[STX][ETX][ACK][", {}, "Tailer:", "BCC: None")},
        {"eight printable bytes, no end byte",
         [](FrameRecord& r) {
             // With no end byte in the field, reading has to stop after the eighth byte. Five
             // "[h]" make 15 characters, and the sixth bracket is the 16th.
             std::memset(r.header, 'h', 8);
             std::memset(r.tail, 't', 8);
             r.txRx = 0;
         },
         lines("Tx/Rx: ", "Header:[h][h][h][h][h][", {}, "Tailer:[t][t][t][t][t][", "BCC: None")},
        {"segment kinds",
         [](FrameRecord& r) {
             // Kinds 1 and 5 show as constant, 2 and 3 as array, 0 as null; 4, 7 and 999 leave
             // just the space.
             const std::uint16_t kinds[8] = {1, 5, 2, 3, 0, 4, 7, 999};
             for (int i = 0; i < 8; ++i) r.segments[i].segKind = kinds[i];
         },
         lines("Tx/Rx: Send",
               "Header:", {" constant", " constant", " array", " array", " null", " ", " ", " "},
               "Tailer:", "BCC: None")},
        {"no marker: None whatever the rule",
         [](FrameRecord& r) {
             setList(r.tail, {0x03});
             r.bcc.bccRule = 7;
         },
         lines("Tx/Rx: Send", "Header:", {}, "Tailer:[ETX]", "BCC: None")},
        {"marker after the end byte does not count",
         [](FrameRecord& r) {
             setList(r.tail, {0x03});
             // The list already ends at index 1, so the marker at index 2 is outside it.
             r.tail[2] = bccMarker;
             r.bcc.bccRule = 7;
         },
         lines("Tx/Rx: Send", "Header:", {}, "Tailer:[ETX]", "BCC: None")},
        {"every rule name: MUL 2",
         [](FrameRecord& r) {
             setList(r.tail, {bccMarker});
             r.bcc.bccRule = 7;
         },
         lines("Tx/Rx: Send", "Header:", {}, "Tailer:[BCC]", "BCC: MUL 2")},
        {"unknown direction and rule leave their lines",
         [](FrameRecord& r) {
             setList(r.tail, {bccMarker});
             r.bcc.bccRule = 0;
             // Neither direction 3 nor rule 0 has a text, so both lines match bareLines instead of
             // keeping the Send and MUL 2 of the case before.
             r.txRx = 3;
         },
         lines("Tx/Rx:", "Header:", {}, "Tailer:[BCC]", "BCC: ")},
    };
    for (const InfoCase& c : cases) {
        // Each case starts from a cleared frame, so nothing set by the previous one remains in the
        // lists or segments.
        clearFrame(3);
        c.record(workImage->frames[3]);
        // Rebuilding also drops the selection, so selecting row 3 again is a real change that
        // refills the lines.
        rebuildFrameList(*main);
        ASSERT_TRUE(ui::user::select(*main, frameList, 3));
        EXPECT_EQ(infoLines(), c.lines) << c.what;
    }
}

TEST_F(FrameList, RowOfANameThatFillsItsField) {
    // All 16 bytes of the name are used and no terminator follows, so the row text must stop at
    // the field's end.
    std::memset(workImage->frames[3].frameName, 'N', 16);
    rebuildFrameList(*main);
    EXPECT_EQ(row(3), "3 " + std::string(16, 'N'));
}

TEST_F(FrameList, EnterDefinesAFrameAndDeleteClearsIt) {
    ASSERT_TRUE(ui::user::select(*main, frameList, 5));
    ui::headless().onDialog("SgEditor", [](ui::Window& d) {
        // The caption counts from one, so row 5 is the 6th frame.
        EXPECT_EQ(ui::caption(d), "The 6th Main Frame");
        edit::named(d, "NAME");
        edit::type(d, segmenteditor::headerEdit, "[STX][A]");
        edit::constant(d, 1, true, "7E41");
        edit::array(d, 2, true, "SD1", "2");
        edit::type(d, segmenteditor::tailEdit, "[ETX][BCC]");
        // The inner dialog is scripted from within the outer one, before the button that opens it
        // is clicked.
        ui::headless().onDialog("BccSettings", [](ui::Window& b) {
            edit::click(b, 804);
            edit::click(b, ui::idOk);
        });
        edit::click(d, segmenteditor::bccSettingButton);
        edit::click(d, segmenteditor::okButton);
    });
    ASSERT_TRUE(key(ui::Key::Enter));
    // Zero pending actions proves that both the editor and the BCC dialog really opened.
    EXPECT_EQ(ui::headless().pendingDialogActions(), 0u);
    EXPECT_TRUE(ui::headless().messages.empty());
    EXPECT_EQ(row(5), "5 NAME");
    EXPECT_EQ(ui::selection(*main, frameList), 5);
    EXPECT_EQ(ui::focusId(*main), frameList);
    EXPECT_EQ(infoLines(), lines("Tx/Rx: Send", "Header:[STX][A]", {" constant", " array"},
                                 "Tailer:[ETX][BCC]", "BCC: SUM 1"));

    // Delete acts at once without a question. It also sets the rule back to 1, although the line
    // shows None for any rule once the tail has no marker.
    ASSERT_TRUE(key(ui::Key::Delete));
    EXPECT_EQ(row(5), "5 ");
    EXPECT_EQ(ui::selection(*main, frameList), 5);
    EXPECT_EQ(infoLines(), lines("Tx/Rx: Send", "Header:", {}, "Tailer:", "BCC: None"));
    // the range, mask and data type stay as they were
    EXPECT_EQ(workImage->frames[5].bcc.bccRule, 1);
    EXPECT_EQ(workImage->frames[5].bcc.bccRange[2], 1);
}

TEST_F(FrameList, KeysNeedTheListFocused) {
    workImage->frames[4].frameName[0] = 'X';
    ASSERT_TRUE(ui::user::select(*main, frameList, 4));
    ASSERT_TRUE(ui::user::focus(*main, stationList));
    // no editor is scripted: opening one would fail the test
    EXPECT_TRUE(key(ui::Key::Enter));
    // Both keys are still accepted, but with the focus on the station list they must leave frame 4
    // alone.
    EXPECT_TRUE(key(ui::Key::Delete));
    EXPECT_EQ(workImage->frames[4].frameName[0], 'X');
    EXPECT_EQ(ui::focusId(*main), stationList);
}

TEST_F(FrameList, EnterWithoutSelectionOpensFrameZeroAndCancelStillRefreshes) {
    // Focus alone selects nothing, so the selection is still -1 when Enter is pressed and the
    // editor falls back to frame 0.
    ASSERT_TRUE(ui::user::focus(*main, frameList));
    setFieldText(workImage->frames[0].frameName, "ZERO");
    ui::headless().onDialog("SgEditor", [](ui::Window& d) {
        EXPECT_EQ(ui::caption(d), "The 1th Main Frame");
        edit::click(d, segmenteditor::cancelButton);
    });
    ASSERT_TRUE(key(ui::Key::Enter));
    EXPECT_EQ(ui::headless().pendingDialogActions(), 0u);
    // The name was written straight into the image; it shows here because closing the editor
    // refreshes the list even after Cancel.
    EXPECT_EQ(row(0), "0 ZERO");
    EXPECT_EQ(ui::selection(*main, frameList), 0);
    EXPECT_EQ(infoLines(), lines("Tx/Rx: Send", "Header:", {}, "Tailer:", "BCC: None"));
    // Delete without a selection does nothing
    rebuildFrameList(*main);
    // The rebuild removed the selection but the key needs the focus, so it is given back to test
    // Delete with no row chosen.
    ASSERT_TRUE(ui::user::focus(*main, frameList));
    EXPECT_TRUE(key(ui::Key::Delete));
    EXPECT_EQ(row(0), "0 ZERO");
}

TEST_F(FrameList, AnyBytesShowWithinTheirFields) {
    // A document of arbitrary bytes, as a frame file or the module may deliver it.
    std::uint32_t seed = 12345;
    auto* bytes = reinterpret_cast<std::uint8_t*>(workImage);
    for (std::size_t i = 0; i < frameFileSize; ++i) {
        // A fixed seed with unsigned wraparound gives the same bytes on every run, so a failure
        // can be repeated.
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of such a generator repeat after short
        // periods.
        bytes[i] = static_cast<std::uint8_t>(seed >> 16);
    }
    rebuildFrameList(*main);
    for (int k = 0; k < 64; ++k) {
        // Number, space and at most 16 characters of name: row 12 may have 2 + 1 + 16 = 19.
        EXPECT_LE(row(k).size(), std::to_string(k).size() + 1 + 16);
        ui::headless().onDialog("SgEditor", [](ui::Window& d) {
            EXPECT_LE(ui::getText(d, segmenteditor::frameNameEdit).size(), 16u);
            // Eight bytes of up to five characters each, such as "[STX]", give the limit of 40.
            EXPECT_LE(ui::getText(d, segmenteditor::headerEdit).size(), 40u);
            EXPECT_LE(ui::getText(d, segmenteditor::tailEdit).size(), 40u);
            for (int n = 1; n <= 8; ++n) EXPECT_LE(ui::getText(d, segmenteditor::dataEdit(n)).size(), 64u);
            edit::click(d, segmenteditor::cancelButton);
        });
        ASSERT_TRUE(ui::user::doubleClick(*main, frameList, k));
        // "Header:" and "Tailer:" are 7 characters each, followed by at most 16 of list text.
        EXPECT_LE(ui::getText(*main, headerLine).size(), 7u + 16u);
        EXPECT_LE(ui::getText(*main, tailLine).size(), 7u + 16u);
    }
    EXPECT_TRUE(ui::headless().messages.empty());
}

TEST_F(FrameList, DoubleClickOpensTheEditor) {
    ui::headless().onDialog("SgEditor", [](ui::Window& d) {
        EXPECT_EQ(ui::caption(d), "The 10th Main Frame");
        edit::named(d, "DBL");
        edit::click(d, segmenteditor::okButton);
    });
    ASSERT_TRUE(ui::user::doubleClick(*main, frameList, 9));
    // Shows that the double-click did open the editor; otherwise its action would still be
    // waiting.
    EXPECT_EQ(ui::headless().pendingDialogActions(), 0u);
    EXPECT_EQ(row(9), "9 DBL");
}

}  // namespace
}  // namespace vorn
