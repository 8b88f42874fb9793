// Frame files and the history file on the headless backend: the window title, the Open and Save
// dialogs, the port factor of the first word, files of the wrong size or kind, names that are no
// regular file or that Windows keeps for a device, Save replacing a file only once the new one is
// whole (a link and write protection kept), the save question, and the history file's round
// trip, damage and refusals.
#include "app/document_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/frame_file_dialog.h"
#include "document/document_name.h"
#include "document/file_replace.h"
#include "document/frame_image.h"
#include "document/history_file.h"
#include "link/link_state.h"
#include "platform/ui/headless/headless.h"
#include "support/document_test.h"
#include "support/files.h"
#include "support/frames.h"
#include "support/platform.h"

namespace vorn {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// A frame of a new document, byte for byte, with nothing behind its text terminators.
Bytes newDocumentFrame() {
    Bytes segments;
    // A segment takes 2 + 2 + 32 + 2 = 38 bytes, the eight of them 304. With 32 bytes before them
    // and 40 after, a frame is 376 bytes long; the size check in FilesShorterOrLongerThanTheImage
    // rests on this sum.
    for (int i = 0; i < 8; ++i) segments = segments + word(999) + word(0) + fill(0, 32) + word(0);
    return word(1) + word(0) + fill(0, 16) + fill(0xFD, 8) + word(0) + word(0) + segments + fill(0xFD, 8) +
           defaultBcc() + fill(0, 16);
}

// The tests share documentName, comPortIndex and the two images with the code they call, and look
// at those afterwards. Files go by relative names, and the listing() checks hold only in a folder
// with nothing in it but what the test itself made.
class DocumentFilesTest : public DocumentTest {
protected:
    // The name is cleared here and again in TearDown, so that a path set by one test does not
    // reach the next.
    void SetUp() override {
        DocumentTest::SetUp();
        linkState.reset();
        clearDocumentName();
        prepareFrameFileDialog();
    }
    void TearDown() override {
        DocumentTest::TearDown();
        clearDocumentName();
    }
    // Starts from a cleared name, so a test that also needs a fileTitle has to set it after this
    // call, not before.
    static void setPath(const std::string& path) {
        clearDocumentName();
        setFieldText(documentName.filePath, path);
    }
    static std::string path() { return std::string(fieldText(documentName.filePath)); }
    // A document that differs from the defaults everywhere a save could lose it.
    static void fillWorkImage() {
        // Frames 0 and 63 are the first and the last of the 64, so that a loop that stops short or
        // starts late loses one of them.
        defineFrame(0, "SEND", {1, 2}, "SEND");
        defineFrame(63, "LAST", {0, 0, 5});
        workImage->basic.stationNo = 7;
        workImage->frames[10].frameName[3] = 'q';  // behind an empty name
    }
};

// A title may take 79 bytes. The caption has 17, blank and brackets 3, which leaves 59 for the
// path. A longer path gives up 3 more bytes to the dots and keeps its last 56; with the caption
// \"Write\" of 5 bytes it keeps 68.
TEST_F(DocumentFilesTest, WindowTitle) {
    const std::string p59 = "/" + std::string(50, 'd') + "/abc.frm";  // 59 characters
    const std::string p79 = "/" + std::string(70, 'd') + "/abc.frm";  // 79 characters
    std::string letters;                                              // 30 two-byte letters
    for (int i = 0; i < 30; ++i) letters += "\xC3\xA4";
    // The last 56 of these 68 bytes begin at byte 12. The letters start at byte 1 and take two
    // bytes each, so byte 12 is the second half of a letter. The tail therefore starts at byte 13,
    // which is letters.substr(12), and the title comes to 78 bytes.
    const std::string utf8 = "/" + letters + "/ab.frm";  // 68 bytes
    // filePath, caption -> window caption
    const struct {
        std::string path;
        const char* caption;
        std::string title;
    } table[] = {
        {"", "Vorn Frame Editor", "Vorn Frame Editor (untitled.frm)"},
        {"C:\\FRAMES\\A.FRM", "Vorn Frame Editor", "Vorn Frame Editor (C:\\FRAMES\\A.FRM)"},
        {p59, "Vorn Frame Editor", "Vorn Frame Editor (" + p59 + ")"},  // exactly 79: as it is
        {"x" + p59, "Vorn Frame Editor", "Vorn Frame Editor (..." + ("x" + p59).substr(4) + ")"},
        {p79, "Vorn Frame Editor", "Vorn Frame Editor (..." + p79.substr(79 - 56) + ")"},
        {p79, "Write", "Write (..." + p79.substr(79 - 68) + ")"},
        // the last 56 bytes would begin inside a letter, so the tail starts after it
        {utf8, "Vorn Frame Editor", "Vorn Frame Editor (..." + letters.substr(12) + "/ab.frm)"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        setPath(row.path);
        setWindowTitle(*owner, row.caption);
        EXPECT_EQ(ui::caption(*owner), row.title);
        // Counted in bytes, not in letters: the row with two-byte letters must keep to the same
        // bound.
        EXPECT_LE(ui::caption(*owner).size(), 79u);
    }
}

TEST_F(DocumentFilesTest, OpenAndSaveDialogs) {
    // The file choice and the answer are queued before the call, as the headless dialog takes them
    // while chooseFrameFileToOpen runs. The name has no extension, so the expected path shows the
    // default one being added.
    ui::headless().chooseFile("first");
    ASSERT_FALSE(fs::exists("first.frm"));
    ui::headless().answer(ui::idYes);  // create prompt
    ASSERT_TRUE(chooseFrameFileToOpen(*owner));
    EXPECT_EQ(path(), "first.frm");
    EXPECT_EQ(fieldText(documentName.fileTitle), "first.frm");

    writeBytes("first.frm", {1});
    // This name brings its own extension: its capitals stay and no second one is added. The title
    // is the part behind the last slash.
    ui::headless().chooseFile("sub/second.FRM");
    ASSERT_TRUE(chooseFrameFileToSave(*owner));
    EXPECT_EQ(path(), "sub/second.FRM");
    EXPECT_EQ(fieldText(documentName.fileTitle), "second.FRM");

    // The requests are kept in the order of the calls: 0 is the Open dialog, 1 the Save dialog.
    const auto& dialogs = ui::headless().fileDialogs;
    ASSERT_EQ(dialogs.size(), 2u);
    const std::vector<ui::FileFilter> filters = {
        {"Frame Files (*.FRM)", "*.frm"}, {"ASCII Files (*.ASC)", "*.asc"}, {"All Files (*.*)", "*.*"}};
    for (const auto& d : dialogs) {
        ASSERT_EQ(d.request.filters.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(d.request.filters[i].description, filters[i].description);
            EXPECT_EQ(d.request.filters[i].pattern, filters[i].pattern);
        }
        EXPECT_EQ(d.request.filterIndex, 0);
        EXPECT_EQ(d.request.defaultExtension, "frm");
    }
    EXPECT_FALSE(dialogs[0].request.save);
    EXPECT_TRUE(dialogs[0].request.askCreate);
    EXPECT_EQ(dialogs[0].request.initialFile, "");
    EXPECT_TRUE(dialogs[1].request.save);
    EXPECT_TRUE(dialogs[1].request.askOverwrite);
    // The Save dialog starts from the name that the Open dialog left in documentName.
    EXPECT_EQ(dialogs[1].request.initialFile, "first.frm");
    // Only the Open dialog had something to ask: the file chosen for saving does not exist, so
    // there is no question about replacing it.
    EXPECT_EQ(messages(), "\"first.frm\nThis file does not exist.\nCreate the file?\" (Open)");
}

TEST_F(DocumentFilesTest, DialogsThatChooseNothingKeepTheName) {
    const std::string p79 = "/" + std::string(70, 'd') + "/abc.frm";
    const std::string replace = "\"old.frm already exists.\nDo you want to replace it?\" (Save As)";
    const std::string tooLong =
        "\"The file name is too long: a frame file path may have at most 79 characters.\"";
    // One character more than p79. The pair marks the limit: filePath takes 80 bytes in the
    // history record, and one of them goes to the terminator.
    const std::string p80 = "/" + std::string(71, 'd') + "/abc.frm";
    writeBytes("old.frm", {1});
    // open or save, file chosen (nullopt = Cancel), answer to the dialog's own question (0 = none)
    // -> result, filePath after, messages
    const struct {
        // For the path of 80 characters the Open row expects two messages: the dialog asks about
        // creating the file first, and only after the Yes is the length refused. The Save row has
        // no question before the refusal, as no such file exists to be replaced.
        bool save;
        std::optional<std::string> file;
        int answer;
        bool chosen;
        std::string pathAfter;
        std::string messages;
    } table[] = {
        {false, std::nullopt, 0, false, "keep.frm", ""},
        {true, std::nullopt, 0, false, "keep.frm", ""},
        {false, "nothere", ui::idNo, false, "keep.frm",
         "\"nothere.frm\nThis file does not exist.\nCreate the file?\" (Open)"},
        {true, "old", ui::idNo, false, "keep.frm", replace},
        {true, "old", ui::idYes, true, "old.frm", replace},
        {true, p79, 0, true, p79, ""},
        {false, p80, ui::idYes, false, "keep.frm",
         "\"" + p80 + "\nThis file does not exist.\nCreate the file?\" (Open)" + tooLong +
             " (File Open Error)"},
        {true, p80, 0, false, "keep.frm", tooLong + " (File Save Error)"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.file.value_or("cancel"));
        ui::headless().messages.clear();
        setPath("keep.frm");
        // Path and title both get a known value, so that a refused choice that changes just one of
        // them is noticed.
        setFieldText(documentName.fileTitle, "keep.frm");
        ui::headless().chooseFile(row.file);
        // Rows with 0 queue no answer, since their dialog has no question to ask; a queued one
        // would be left over for a later row.
        if (row.answer) ui::headless().answer(row.answer);
        const bool chosen = row.save ? chooseFrameFileToSave(*owner) : chooseFrameFileToOpen(*owner);
        EXPECT_EQ(chosen, row.chosen);
        EXPECT_EQ(path(), row.pathAfter);
        EXPECT_EQ(messages(), row.messages);
        if (!chosen) {
            EXPECT_EQ(fieldText(documentName.fileTitle), "keep.frm");
        }
    }
    // A file name longer than fileTitle holds is kept in the path only.
    ui::headless().chooseFile("a-long-file-name");
    ASSERT_TRUE(chooseFrameFileToSave(*owner));
    EXPECT_EQ(path(), "a-long-file-name.frm");
    // The name has 20 characters, while fileTitle has 14 bytes in the history record. The title is
    // emptied, not cut short, and does not keep the \"keep.frm\" of the last row.
    EXPECT_EQ(fieldText(documentName.fileTitle), "");
}

TEST_F(DocumentFilesTest, PortFactorOfTheFirstWord) {
    // first word in the file -> channelSide in savedImage, comPortIndex
    const struct {
        // The word in the file is the channel side times 1, 10, 20 or 30 for port index 0 to 3:
        // 4640 = 232 * 20 gives side 232 and index 2, and 12660 = 422 * 30 gives side 422 and
        // index 3. A word of 0 is expected to give side 0 and index 3.
        std::uint16_t fileWord, channelSide;
        int port;
    } table[] = {
        {232, 232, 0},  {422, 422, 0},  {2320, 232, 1},  {4220, 422, 1}, {4640, 232, 2},
        {8440, 422, 2}, {6960, 232, 3}, {12660, 422, 3}, {0, 0, 3},
    };
    fillWorkImage();
    for (const auto& row : table) {
        SCOPED_TRACE(row.fileWord);
        FrameFileImage file = *workImage;
        file.basic.channelSide = row.fileWord;
        writeBytes("doc.frm", imageBytes(file));
        setPath("doc.frm");
        // Set to 1 before each read, so that the rows expecting 0, 2 or 3 pass only if the read
        // stores the index.
        comPortIndex = 1;
        ASSERT_TRUE(readFrameFile(*owner));
        // The same image now serves as the expected result: after reading, only the first word may
        // differ from what was written to the file.
        file.basic.channelSide = row.channelSide;
        EXPECT_EQ(imageBytes(*savedImage), imageBytes(file));
        EXPECT_EQ(comPortIndex, row.port);
    }
    EXPECT_EQ(messages(), "");
}

TEST_F(DocumentFilesTest, FilesShorterOrLongerThanTheImage) {
    fillWorkImage();
    // Stands for side 422 on port index 1, as 422 * 10 = 4220; in the file the word is the bytes
    // 7C 10.
    workImage->basic.channelSide = 4220;
    const Bytes whole = imageBytes(*workImage);
    const Bytes newFrame = newDocumentFrame();
    // A new document with nothing behind its text terminators, the file's bytes laid over it.
    // channelSide, stationNo and monitorEntry, linkType, serialSetting, initCommand, the layout words
    const Bytes defaults =
        word(232) + Bytes{0, 0} + word(1) + word(0x17) + text("ATZ", 24) + word(0) + word(0);
    // The 2 + 2 + 2 + 2 + 24 + 2 + 2 = 36 bytes ahead of the frames, then 64 frames of 376 bytes:
    // 36 + 24064 = 24100.
    Bytes blank = defaults;
    for (int k = 0; k < 64; ++k) blank = blank + newFrame;
    ASSERT_EQ(blank.size(), 24100u);
    // bytes in the file -> comPortIndex after (1 = untouched)
    const struct {
        // The sizes sit at the edges: no byte, half the first word, just that word, 100 bytes into
        // the second frame, one byte short, exact, and 50 bytes too long.
        std::size_t size;
        int port;
    } table[] = {{0, 1}, {1, 1}, {2, 1}, {36 + 376 + 100, 1}, {24099, 1}, {24100, 1}, {24150, 1}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.size);
        Bytes file = whole;
        // Cuts the image to the row's size or, for 24150, adds 50 bytes of 0x5A that must not turn
        // up anywhere in the result.
        file.resize(row.size, 0x5A);
        writeBytes("doc.frm", file);
        // With 0xAA throughout, any byte that the read neither takes from the file nor sets to its
        // default stands out in the comparison.
        std::memset(static_cast<void*>(savedImage), 0xAA, sizeof *savedImage);  // an earlier document
        setPath("doc.frm");
        comPortIndex = 3;
        const bool warned = row.size != 24100;  // a file of another length is opened after a warning
        if (warned) ui::headless().answer(ui::idYes);
        ui::headless().messages.clear();
        ASSERT_TRUE(readFrameFile(*owner));
        EXPECT_EQ(ui::headless().messages.size(), warned ? 1u : 0u);
        Bytes expected = blank;
        // At most 24100 bytes are laid over the defaults. The file of one byte replaces just the
        // low half of the first word, so E8 00 becomes 7C 00 and is expected to stay undivided.
        std::copy_n(file.begin(), std::min<std::size_t>(file.size(), 24100), expected.begin());
        const bool hasPortWord = row.size >= 2;
        if (hasPortWord) {
            // 422 is 0x01A6, stored with the low byte first.
            expected[0] = 0xA6;  // 4220 / 10 = 422
            expected[1] = 0x01;
        }
        EXPECT_EQ(imageBytes(*savedImage), expected);
        // Files of 0 and 1 bytes hold no whole first word, so the 3 set before the read has to
        // stay.
        EXPECT_EQ(comPortIndex, hasPortWord ? 1 : 3);
    }
    // Each Yes queued for a warning has been used up, so no warning was left out.
    EXPECT_EQ(ui::headless().pendingAnswers(), 0u);
}

TEST_F(DocumentFilesTest, FileThatIsNoFrameFile) {
    writeBytes("notes.txt", Bytes{'h', 'i', '\n'});
    // Taken before the refused read, to show afterwards that savedImage was not touched.
    const Bytes saved = imageBytes(*savedImage);
    // Declined: nothing is read and the document becomes untitled, as after a failed open.
    setPath("notes.txt");
    ui::headless().answer(ui::idNo);
    EXPECT_FALSE(readFrameFile(*owner));
    EXPECT_EQ(
        messages(),
        "\"notes.txt\nis not a frame file: a frame file is 24100 bytes long, this file 3 bytes.\nOpen it "
        "anyway? Only Save or Save As will then write over it.\" (Not a Frame File)");
    EXPECT_EQ(ui::headless().messages[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(ui::headless().messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(isUntitled());
    EXPECT_EQ(imageBytes(*savedImage), saved);

    // Opened anyway: the save question's Yes asks for a name instead of writing over the file.
    setPath("notes.txt");
    ui::headless().answer(ui::idYes);
    ASSERT_TRUE(readFrameFile(*owner));
    copySavedToWork();
    // Gives the document an unsaved change for the save question to be about.
    workImage->basic.stationNo = 9;
    ui::headless().messages.clear();
    // The Yes is for the save question, the nullopt for the dialog that must follow it. Cancelling
    // there makes askToSaveChanges return false, so the window would not close, and notes.txt
    // keeps its three bytes.
    ui::headless().answer(ui::idYes);
    ui::headless().chooseFile(std::nullopt);
    EXPECT_FALSE(askToSaveChanges(*owner, SaveQuestionForm::Close));
    ASSERT_EQ(ui::headless().fileDialogs.size(), 1u);
    EXPECT_TRUE(ui::headless().fileDialogs[0].request.save);
    EXPECT_EQ(readBytes("notes.txt"), (Bytes{'h', 'i', '\n'}));
    // An explicit Save writes the frame file over it.
    EXPECT_TRUE(writeFrameFile(*owner));
    EXPECT_EQ(readBytes("notes.txt").size(), 24100u);
}

// The kind of file has to be found out before it is opened. If the FIFO were opened for reading
// first, the test would hang here instead of failing.
TEST_F(DocumentFilesTest, NamesThatAreNoRegularFilesAreRefusedWithoutBlocking) {
    SKIP_ON_WINDOWS(noFifos);
    ASSERT_TRUE(makeFifo("pipe.frm"));
    // FIFO (opening it would wait for a writer for ever), a device, a folder | why, in the
    // message's detail
    const std::pair<const char*, const char*> cases[] = {{"pipe.frm", "it is no regular file"},
                                                         {"/dev/null", "it is no regular file"},
                                                         {".", "it is a folder"}};
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        ui::headless().messages.clear();
        setPath(name);
        EXPECT_FALSE(readFrameFile(*owner));
        EXPECT_EQ(messages(), "\"Can't open the frame file.\" (File Open Error)");
        ASSERT_EQ(ui::headless().messages.size(), 1u);
        const std::string& detail = ui::headless().messages[0].detail;
        // Only the end of the detail is compared: the reason behind the last colon, whatever text
        // stands before it.
        EXPECT_TRUE(detail.ends_with(std::string(": ") + why)) << detail;
    }
}

// On POSIX a rename over a file needs write permission for the folder, not for the file. A save
// that puts a new file in the old one's place would therefore succeed here unless the file's own
// protection is looked at.
TEST_F(DocumentFilesTest, WriteProtectedFileIsNotReplaced) {
    const Bytes old = fill(0x44, 24100);
    writeBytes("locked.frm", old);
    fs::permissions("locked.frm", fs::perms::owner_read | fs::perms::group_read);
    fillWorkImage();
    setPath("locked.frm");
    EXPECT_FALSE(writeFrameFile(*owner));
    EXPECT_EQ(messages(), "\"Can't save the frame file.\" (File Save Error)");
    EXPECT_EQ(readBytes("locked.frm"), old);
    // No half-made new file may be left beside the locked one.
    EXPECT_EQ(listing(), "locked.frm;");
}

TEST_F(DocumentFilesTest, WritableFileInAFolderThatTakesNoNewFileIsSavedInPlace) {
    // The folder takes no new file: the file layer is told to fail the creation of the new file
    // (a folder without write permission does not stop an administrator, as whom CI runs).
    // steps that fail besides the creation | saved | messages | the file afterwards
    const struct {
        std::optional<FileStep> failing;
        bool saved;
        const char* messages;
        bool whole;
    } cases[] = {
        {std::nullopt, true, "", true},
        {FileStep::write, false, "\"Can't save the frame file.\" (File Save Error)", false},
    };
    for (const auto& c : cases) {
        ui::headless().messages.clear();
        // 50 bytes longer than an image, so that a save in place that does not shorten the file
        // leaves a tail of 0x44 behind.
        const Bytes old = fill(0x44, 24150);
        writeBytes("doc.frm", old);
        fillWorkImage();
        setPath("doc.frm");
        // Returning true makes a step fail. The creation fails in both cases; an empty c.failing
        // equals no step, so the first case has nothing else against it and must fall back to
        // writing in place.
        setFileFaultHook(
            [&](FileStep step, const std::string&) { return step == FileStep::create || step == c.failing; });
        const bool saved = writeFrameFile(*owner);
        // Taken off before the checks, so that it acts on nothing but the save.
        setFileFaultHook({});
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(listing(), "doc.frm;");
        // When the write in place fails too, the old 24150 bytes must still be there in full; a
        // file cut off ahead of the failing write would show up here.
        if (c.whole)
            EXPECT_EQ(readBytes("doc.frm"), imageBytes(*savedImage))
                << "the whole image, the old tail cut off";
        else
            EXPECT_EQ(readBytes("doc.frm"), old);
    }
}

TEST_F(DocumentFilesTest, ANameThatWindowsKeepsForADeviceIsNoFrameFile) {
    // A whole frame file of that name where the system lets it be made: refused all the same,
    // so that what opens here opens on Windows too.
    writeBytes("Com9.frm", fill(0, 24100));
    setPath("Com9.frm");
    EXPECT_FALSE(readFrameFile(*owner));
    EXPECT_EQ(messages(), "\"Can't open the frame file.\" (File Open Error)");
    ui::headless().messages.clear();
    fillWorkImage();
    setPath("nul.frm");
    EXPECT_FALSE(writeFrameFile(*owner));
    EXPECT_EQ(messages(), "\"Can't save the frame file.\" (File Save Error)");
    EXPECT_FALSE(fs::is_regular_file("nul.frm"));
}

// A failed read leaves the document untitled but savedImage as it was.
// FailedSaveKeepsTheOldFileAndBothImages expects the opposite for the name: a failed save keeps
// the path, so that the user can try again.
TEST_F(DocumentFilesTest, UnreadableFrameFile) {
    fs::create_directory("folder.frm");
    // filePath -> what cannot be read
    for (const char* name : {"missing.frm", "folder.frm", ""}) {
        SCOPED_TRACE(name);
        ui::headless().messages.clear();
        setPath(name);
        // The title is filled as well, so that the name has both parts set when the read fails.
        setFieldText(documentName.fileTitle, "t");
        const Bytes before = imageBytes(*savedImage);
        EXPECT_FALSE(readFrameFile(*owner));
        EXPECT_EQ(messages(), "\"Can't open the frame file.\" (File Open Error)");
        EXPECT_EQ(ui::headless().messages[0].icon, ui::Icon::Exclamation);
        EXPECT_TRUE(isUntitled());
        EXPECT_EQ(imageBytes(*savedImage), before);
    }
}

TEST_F(DocumentFilesTest, SaveWritesTheLaidOutImageWithThePortFactor) {
    fillWorkImage();
    workImage->basic.channelSide = 422;
    comPortIndex = 2;  // COM3
    // Longer than an image: the size check below fails if any of the old file's end survives.
    writeBytes("doc.frm", fill(0x33, 30000));
    setPath("doc.frm");
    ASSERT_TRUE(writeFrameFile(*owner));
    const Bytes file = readBytes("doc.frm");
    ASSERT_EQ(file.size(), 24100u);
    // Port index 2 means the factor 20: 422 * 20 = 8440 = 0x20F8, low byte first.
    EXPECT_EQ(file[0], 0xF8);  // 8440
    EXPECT_EQ(file[1], 0x20);
    // The factor goes into the file only; in memory the side stays 422, otherwise a second save
    // would multiply it again.
    EXPECT_EQ(workImage->basic.channelSide, 422);
    // Of the sum, 76 is the two segments of frame 0 at 38 bytes each; 32 and 40 are the parts of a
    // frame before and after its segments, as in newDocumentFrame.
    EXPECT_EQ(workImage->frames[0].nextFrameOffset, 4 + 32 + 76 + 40);  // laid out before writing
    // Frames 0 and 63 are the two that fillWorkImage defines; the 62 unused ones between them are
    // not counted.
    EXPECT_EQ(workImage->basic.frameCount, 2);
    EXPECT_EQ(imageBytes(*savedImage), imageBytes(*workImage));
    const Bytes work = imageBytes(*workImage);
    // Apart from the first word with its factor, the file is the work image byte for byte.
    EXPECT_EQ(Bytes(file.begin() + 2, file.end()), Bytes(work.begin() + 2, work.end()));
    EXPECT_TRUE(imagesEqual());
    EXPECT_EQ(listing(), "doc.frm;");
    EXPECT_EQ(messages(), "");

    comPortIndex = 3;  // COM4 on the RS422 side
    ASSERT_TRUE(writeFrameFile(*owner));
    EXPECT_EQ(firstBytes("doc.frm", 2), word(12660));
    // Saved twice by now with different factors, and the side in memory is still the plain one.
    EXPECT_EQ(savedImage->basic.channelSide, 422);
}

TEST_F(DocumentFilesTest, SaveThroughALinkKeepsTheLink) {
    SKIP_ON_WINDOWS(noSymlinks);
    fs::create_directory("real");
    writeBytes("real/doc.frm", {1, 2});
    fs::create_symlink("real/doc.frm", "link.frm");
    setPath("link.frm");
    ASSERT_TRUE(writeFrameFile(*owner));
    // Putting the new file at the path as given would turn the link into a regular file and leave
    // real/doc.frm with its two old bytes; the link has to be followed first.
    EXPECT_TRUE(fs::is_symlink("link.frm"));
    EXPECT_EQ(fs::file_size("real/doc.frm"), 24100u);
}

TEST_F(DocumentFilesTest, FailedSaveKeepsTheOldFileAndBothImages) {
    const Bytes old = fill(0x44, 24100);
    fs::create_directory("folder.frm");
    // filePath, immediate-response reference of frame 3 -> message
    const struct {
        // The first two rows fail in the file system, on a folder in the way and on a missing one.
        // The third fails before that: frame 3 refers to a frame NONE that is not defined, and the
        // message counts frames from 1, hence the 4th.
        const char* path;
        const char* reference;
        const char* message;
    } table[] = {
        {"folder.frm", "", "\"Can't save the frame file.\" (File Save Error)"},
        {"nodir/doc.frm", "", "\"Can't save the frame file.\" (File Save Error)"},
        {"old.frm", "NONE", "\"Frame for immediate reponse frame is not defined.\" (Input Error:4th Frame)"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        ui::headless().messages.clear();
        writeBytes("old.frm", old);
        fillWorkImage();
        setFieldText(workImage->frames[3].immediateResponse, row.reference);
        // Both copies are taken after the row's set-up. A good save writes frame offsets and the
        // count into workImage, so a failed one has to leave no trace of that layout.
        const Bytes work = imageBytes(*workImage);
        const Bytes saved = imageBytes(*savedImage);
        setPath(row.path);
        EXPECT_FALSE(writeFrameFile(*owner));
        EXPECT_EQ(messages(), row.message);
        EXPECT_EQ(imageBytes(*workImage), work);
        EXPECT_EQ(imageBytes(*savedImage), saved);
        EXPECT_EQ(readBytes("old.frm"), old);
        EXPECT_TRUE(fs::is_directory("folder.frm"));
        EXPECT_EQ(listing(), "folder.frm;old.frm;");
        EXPECT_EQ(path(), row.path);
    }
}

TEST_F(DocumentFilesTest, SaveThatFailsPartWay) {
    const Bytes old = fill(0x44, 24100);
    writeBytes("doc.frm", old);
    fillWorkImage();
    setPath("doc.frm");
    const Bytes work = imageBytes(*workImage);
    const Bytes saved = imageBytes(*savedImage);
    // Here the new file can be created and only writing it fails, so there is something to clear
    // away: the listing must show doc.frm alone, with its old bytes.
    setFileFaultHook([](FileStep step, const std::string&) { return step == FileStep::write; });
    const bool written = writeFrameFile(*owner);
    setFileFaultHook({});
    EXPECT_FALSE(written);
    EXPECT_EQ(messages(), "\"Can't save the frame file.\" (File Save Error)");
    EXPECT_EQ(imageBytes(*workImage), work);
    EXPECT_EQ(imageBytes(*savedImage), saved);
    EXPECT_EQ(listing(), "doc.frm;");
    EXPECT_EQ(readBytes("doc.frm"), old);
}

TEST_F(DocumentFilesTest, SaveQuestion) {
    fs::create_directory("folder.frm");
    using F = SaveQuestionForm;
    constexpr const char* question = "\"Svae current file before closing?\" (Computer Link)";
    constexpr const char* saveError = "\"Can't save the frame file.\" (File Save Error)";
    // form, filePath before, answer, file chosen in the save dialog ("" = not asked,
    // nullopt = Cancel) -> result, filePath after, messages after the question, file written
    const struct {
        F form;
        const char* before;
        int answer;
        std::optional<std::string> chosen;
        bool result;
        // Where a newly chosen name cannot be written, the forms differ: New goes back to the
        // empty path, while Open and Close keep nodir/x.frm as the document's name.
        const char* after;
        std::string messages;
        const char* written;
    } table[] = {
        {F::New, "", ui::idCancel, "", false, "", "", nullptr},
        {F::Close, "doc.frm", ui::idNo, "", true, "doc.frm", "", nullptr},
        {F::Open, "doc.frm", ui::idYes, "", true, "doc.frm", "", "doc.frm"},
        {F::New, "folder.frm", ui::idYes, "", false, "folder.frm", saveError, nullptr},
        {F::Close, "", ui::idYes, std::nullopt, false, "", "", nullptr},
        {F::Close, "", ui::idYes, "named", true, "named.frm", "", "named.frm"},
        {F::New, "", ui::idYes, "nodir/x", false, "", saveError, nullptr},
        {F::Open, "", ui::idYes, "nodir/x", false, "nodir/x.frm", saveError, nullptr},
        {F::Close, "", ui::idYes, "nodir/x", false, "nodir/x.frm", saveError, nullptr},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.before) + " " + row.chosen.value_or("cancel"));
        ui::headless().reset();
        newOwner();
        // Removed for each row, so that a file found at the end was written by this row and not by
        // an earlier one.
        for (const char* f : {"doc.frm", "named.frm"}) fs::remove(f);
        setPath(row.before);
        fillWorkImage();
        ui::headless().answer(row.answer);
        // An empty string queues nothing, as no dialog is expected; nullopt queues a Cancel. The
        // check of pendingFiles() further down then shows that a queued choice was really asked
        // for.
        if (!row.chosen || !row.chosen->empty()) ui::headless().chooseFile(row.chosen);
        EXPECT_EQ(askToSaveChanges(*owner, row.form), row.result);
        EXPECT_EQ(path(), row.after);
        EXPECT_EQ(messages(), question + row.messages);
        EXPECT_EQ(ui::headless().messages[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(ui::headless().messages[0].icon, ui::Icon::Question);
        EXPECT_EQ(ui::headless().pendingFiles(), 0u);
        // With written null, neither file may exist; otherwise exactly the named one.
        for (const char* f : {"doc.frm", "named.frm"})
            EXPECT_EQ(fs::exists(f), row.written && std::string(row.written) == f) << f;
    }
}

TEST_F(DocumentFilesTest, HistoryFileRoundTrip) {
    setPath("/frames/doc.frm");
    setFieldText(documentName.fileTitle, "doc.frm");
    // The path has 15 characters, so index 40 lies well behind its terminator, where a copy made
    // as text would lose the byte.
    documentName.filePath[40] = 'z';  // behind the terminator: the record goes as it is in memory
    DocumentName before = documentName;
    writeHistoryFile();
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&before);
    // The record is 94 bytes, 80 of filePath and 14 of fileTitle, with nothing before or after
    // them.
    EXPECT_EQ(readBytes("fedt_his.dat"), Bytes(raw, raw + 94));
    EXPECT_EQ(listing(), "fedt_his.dat;");
    // Without clearing, the comparison would pass even if readHistoryFile did nothing.
    clearDocumentName();
    readHistoryFile();
    EXPECT_EQ(std::memcmp(&documentName, &before, 94), 0);
}

TEST_F(DocumentFilesTest, DamagedHistoryFile) {
    const Bytes good = text("/frames/doc.frm", 80) + text("doc.frm", 14);
    // content of "fedt_his.dat" (nullopt = none) -> filePath read, untitled
    const struct {
        // A record is taken whole or not at all. 93 bytes are too few, while 20 bytes beyond the
        // 94 are ignored. A field without a terminator spoils the record even when the other field
        // is good, as in the last row, whose path could be read.
        const char* what;
        std::optional<Bytes> content;
        const char* path;
    } table[] = {
        {"missing", std::nullopt, ""},
        {"empty", Bytes{}, ""},
        {"whole", good, "/frames/doc.frm"},
        {"one byte short", Bytes(good.begin(), good.end() - 1), ""},
        {"longer", good + fill('x', 20), "/frames/doc.frm"},
        {"path without terminator", fill('p', 80) + text("doc.frm", 14), ""},
        {"title without terminator", text("/frames/doc.frm", 80) + fill('t', 14), ""},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        fs::remove("fedt_his.dat");
        if (row.content) writeBytes("fedt_his.dat", *row.content);
        // A name is already set, so that a damaged or missing file has to clear it and not just
        // leave it alone.
        setPath("earlier.frm");
        readHistoryFile();
        EXPECT_EQ(path(), row.path);
        EXPECT_EQ(isUntitled(), std::string(row.path).empty());
    }
}

TEST_F(DocumentFilesTest, HistoryFileThatIsAFifoGivesAnUntitledDocument) {
    SKIP_ON_WINDOWS(noFifos);
    // With no writer at the other end, a plain open for reading would block for ever, and with it
    // the start of a program that reads its history.
    ASSERT_TRUE(makeFifo("fedt_his.dat"));
    setPath("kept.frm");
    readHistoryFile();
    EXPECT_TRUE(isUntitled());
}

TEST_F(DocumentFilesTest, HistoryFileIsNeverWrittenThroughALink) {
    SKIP_ON_WINDOWS(noSymlinks);
    writeBytes("other.txt", {'k', 'e', 'e', 'p'});
    // the link at "fedt_his.dat" points to: a file of someone else's, a file not there yet
    for (const char* target : {"other.txt", "missing.txt"}) {
        SCOPED_TRACE(target);
        // The pass before left a regular file at this name, and create_symlink throws if the name
        // is taken.
        fs::remove("fedt_his.dat");
        fs::create_symlink(target, "fedt_his.dat");
        setPath("/frames/doc.frm");
        EXPECT_TRUE(writeHistoryFile());
        // The link itself is replaced by a regular file of 94 bytes. The listing proves the rest:
        // other.txt is untouched and missing.txt was not created through the link.
        EXPECT_FALSE(fs::is_symlink("fedt_his.dat"));
        EXPECT_EQ(readBytes("fedt_his.dat").size(), 94u);
        EXPECT_EQ(readBytes("other.txt"), (Bytes{'k', 'e', 'e', 'p'}));
        EXPECT_EQ(listing(), "fedt_his.dat;other.txt;");
    }
}

// A folder holds the name, so the record cannot be put there. The attempt must leave the folder in
// place and no new file beside it.
TEST_F(DocumentFilesTest, HistoryFileThatCannotBeWritten) {
    fs::create_directory("fedt_his.dat");
    setPath("doc.frm");
    writeHistoryFile();
    EXPECT_TRUE(fs::is_directory("fedt_his.dat"));
    EXPECT_EQ(listing(), "fedt_his.dat;");
}

}  // namespace
}  // namespace vorn
