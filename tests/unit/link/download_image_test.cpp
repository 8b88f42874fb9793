// frame.dwn, the download image that Write sends: its bytes for no frame, one frame, several
// and all of them, read back; a bad reference that writes nothing, and the file refused or
// reported when it cannot be made, is a FIFO or a link, or is written or read back short.
#include "link/download_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/download_layout.h"
#include "document/file_replace.h"
#include "document/frame_image.h"
#include "platform/ui/headless/headless.h"
#include "support/document_test.h"
#include "support/files.h"
#include "support/frames.h"
#include "support/platform.h"

namespace vorn {
namespace {

using namespace testing_support;

using DownloadImageTest = DocumentTest;

// frameDataLength leaves out its own two bytes, so even an empty image has length 2, for the
// frameCount word, and takes 4 bytes.
TEST_F(DownloadImageTest, NoFrame) {
    ASSERT_TRUE(buildDownloadImage(*owner));
    EXPECT_EQ(readBytes("frame.dwn"), (Bytes{0x02, 0x00, 0x00, 0x00}));  // frameDataLength 2, frameCount 0
}

TEST_F(DownloadImageTest, OneFrameWithoutSegmentsIsCopiedFieldByField) {
    // Frames 0 and 1 stay undefined and take no room: the entry of frame 2 comes first in the
    // file.
    FrameRecord& f = workImage->frames[2];
    f.txRx = 2;
    setFieldText(f.frameName, "ABC");
    f.frameName[4] = 'x';  // behind the terminator: sent as it stands
    f.header[0] = 0x02;
    f.header[1] = 'A';
    f.tail[0] = 0x03;
    f.tail[1] = 0xFE;
    setFieldText(f.immediateResponse, "ABC");
    const Bytes expected = word(74) + word(1) +  // frameDataLength, frameCount
                           word(2) + word(0) +   // txRx Receive, nextFrameOffset: the last entry
                           Bytes{'A', 'B', 'C', 0, 'x'} + fill(0, 11) +  // frameName, whole
                           Bytes{0x02, 'A'} + fill(0xFD, 6) +            // header [STX][A]
                           word(0) + word(0) +                           // segmentCount, arrayCount
                           Bytes{0x03, 0xFE} + fill(0xFD, 6) +           // tail [ETX], BCC place
                           defaultBcc() +                                // bcc
                           text("ABC", 16);                              // immediateResponse
    // 4 bytes of head and one 72-byte entry: 32 fixed bytes up to arrayCount, then tail 8, bcc 16
    // and immediateResponse 16.
    ASSERT_EQ(expected.size(), 76u);
    ASSERT_TRUE(buildDownloadImage(*owner));
    EXPECT_EQ(readBytes("frame.dwn"), expected);
}

TEST_F(DownloadImageTest, TwoFramesWithTheirSegmentsOnly) {
    defineFrame(0, "SEND", {1});
    // The list gives a segment type for each position, 0 for unused. Positions 1 and 4 are written
    // back to back, so each segment carries its own position as its first word.
    defineFrame(5, "RECV", {0, 2, 0, 0, 5});
    workImage->frames[5].txRx = 2;
    setFieldText(workImage->frames[5].segments[1].segData, "D0100");
    workImage->frames[5].segments[1].segSize = 4;
    const Bytes head = word(260) + word(2);  // frameDataLength, frameCount
    // frame 0, entry at 4: 110 bytes
    const Bytes frame0 = word(1) + word(114) + text("SEND", 16) +        // txRx, nextFrameOffset, frameName
                         fill(0xFD, 8) + word(1) + word(0) +             // header, segmentCount, arrayCount
                         word(0) + word(1) + text("S0", 32) + word(2) +  // segment 0: index, CONST ASCII
                         fill(0xFD, 8) + defaultBcc() + text("", 16);    // tail, bcc, immediateResponse
    // frame 5, entry at 114: 148 bytes
    const Bytes frame5 = word(2) + word(0) + text("RECV", 16) +  // txRx, last entry, frameName
                         fill(0xFD, 8) + word(2) + word(1) +     // header, segmentCount, arrayCount
                         word(1) + word(2) + text("D0100", 32) + word(4) +  // segment 1: ARRAY, converted
                         word(4) + word(5) + text("S4", 32) + word(2) +     // segment 4: CONST hexadecimal
                         fill(0xFD, 8) + defaultBcc() + text("", 16);       // tail, bcc, immediateResponse
    // 4 + (72 + 38) + (72 + 2 x 38) = 262 bytes, and frameDataLength is 2 less.
    const Bytes expected = head + frame0 + frame5;
    ASSERT_EQ(expected.size(), 262u);
    ASSERT_TRUE(buildDownloadImage(*owner));
    EXPECT_EQ(readBytes("frame.dwn"), expected);
    // The build leaves its layout in workImage too. Offsets count from the start of the file: 4 +
    // 110 = 114.
    EXPECT_EQ(workImage->frames[0].nextFrameOffset, 114);
}

TEST_F(DownloadImageTest, SegmentAtPositionSixIsTheFirstOfItsEntry) {
    defineFrame(0, "A", {0, 0, 0, 0, 0, 0, 1});
    ASSERT_TRUE(buildDownloadImage(*owner));
    const Bytes file = readBytes("frame.dwn");
    // The six empty positions before the segment add nothing: 72 + 38 = 110 bytes for the entry.
    ASSERT_EQ(file.size(), 4u + 110u);
    // The segment follows the 32 fixed bytes of the entry at 4.
    EXPECT_EQ(Bytes(file.begin() + 36, file.begin() + 74), word(6) + word(1) + text("S6", 32) + word(2));
    EXPECT_EQ(Bytes(file.begin() + 74, file.begin() + 82), fill(0xFD, 8));  // then the tail
}

TEST_F(DownloadImageTest, AllFramesWithAllSegmentsAndReadBack) {
    for (int k = 0; k < 64; ++k) defineFrame(k, "F" + std::to_string(k), {1, 2, 3, 5, 1, 2, 1, 5});
    ASSERT_TRUE(buildDownloadImage(*owner));
    const Bytes file = readBytes("frame.dwn");
    // 4 + 64 x (72 + 8 x 38) = 4 + 64 x 376 = 24068.
    ASSERT_EQ(file.size(), 24068u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), word(24066) + word(64));
    // The last entry begins at 4 + 63 x 376 and ends the chain.
    EXPECT_EQ(Bytes(file.begin() + 23692, file.begin() + 23699), (word(1) + word(0) + Bytes{'F', '6', '3'}));
    // Works without a new layout because the build just left the matching frameDataLength in
    // workImage.
    const auto back = readDownloadImage(*owner);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, file);
    EXPECT_EQ(messages(), "");
}

TEST_F(DownloadImageTest, BadReferenceWritesAndLaysOutNothing) {
    // The last argument names a frame for the immediate response that is not defined. Index 3 is
    // reported as the 4th frame.
    defineFrame(3, "A", {1}, "NONE");
    writeBytes("frame.dwn", {1, 2, 3});
    // Copied before the build, to show that the reference is checked ahead of the layout: neither
    // the image nor the old file may change.
    const FrameFileImage before = *workImage;
    EXPECT_FALSE(buildDownloadImage(*owner));
    EXPECT_EQ(messages(), "\"Frame for immediate reponse frame is not defined.\" (Input Error:4th Frame)");
    EXPECT_EQ(imageBytes(*workImage), imageBytes(before));
    EXPECT_EQ(readBytes("frame.dwn"), (Bytes{1, 2, 3}));
}

TEST_F(DownloadImageTest, UncreatableFileIsReported) {
    // A folder of that name is said as such: the disk is not full.
    std::filesystem::create_directory("frame.dwn");
    EXPECT_FALSE(buildDownloadImage(*owner));
    ASSERT_EQ(ui::headless().messages.size(), 1u);
    EXPECT_EQ(messages(), "\"Frame.dwn cannot be written: it is a folder.\" (System Error)");
    EXPECT_EQ(ui::headless().messages[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(workImage->basic.frameDataLength, 2);  // laid out before the file was tried
}

TEST_F(DownloadImageTest, FifoInItsPlaceIsRefusedWithoutBlocking) {
    SKIP_ON_WINDOWS(noFifos);
    // Opening a FIFO would wait for a reader, or a writer, for ever.
    ASSERT_TRUE(makeFifo("frame.dwn"));
    EXPECT_FALSE(buildDownloadImage(*owner));
    EXPECT_EQ(messages(), "\"Frame.dwn cannot be written: it is no regular file.\" (System Error)");
    ui::headless().messages.clear();
    EXPECT_FALSE(readDownloadImage(*owner).has_value());
    EXPECT_EQ(messages(), "\"Frame.dwn dose not exist.\" (System Error)");
}

TEST_F(DownloadImageTest, ALinkAtItsNameIsReplacedNotFollowed) {
    SKIP_ON_WINDOWS(noSymlinks);
    writeBytes("other.txt", {'k', 'e', 'e', 'p'});
    // the link at "frame.dwn" points to: someone else's file, a file not there yet
    for (const char* target : {"other.txt", "created.txt"}) {
        SCOPED_TRACE(target);
        // On the second turn this removes the regular file that the first build put in place of
        // the link; create_symlink would fail on an existing name.
        std::filesystem::remove("frame.dwn");
        std::filesystem::create_symlink(target, "frame.dwn");
        ASSERT_TRUE(buildDownloadImage(*owner));
        // Writing through the link would leave it in place and would change other.txt or create
        // created.txt.
        EXPECT_FALSE(std::filesystem::is_symlink("frame.dwn"));
        EXPECT_EQ(readBytes("frame.dwn"), (Bytes{0x02, 0x00, 0x00, 0x00}));
        EXPECT_EQ(readBytes("other.txt"), (Bytes{'k', 'e', 'e', 'p'}));
        EXPECT_FALSE(std::filesystem::exists("created.txt"));
    }
}

TEST_F(DownloadImageTest, ShortWriteIsReportedAndLeavesNoFile) {
    for (int k = 0; k < 64; ++k) defineFrame(k, "F" + std::to_string(k), {1, 1, 1, 1, 1, 1, 1, 1});
    // Answering true makes the write step fail, while the steps before it go through.
    setFileFaultHook([](FileStep step, const std::string&) { return step == FileStep::write; });
    const bool built = buildDownloadImage(*owner);
    // The hook outlives the build call, so it is taken out before the results are looked at; left
    // in place, it would make later file writes fail as well.
    setFileFaultHook({});
    EXPECT_FALSE(built);
    EXPECT_EQ(messages(), "\"Insufficient Hard Disk.\" (System Error)");
    // An iterator over an empty directory equals the end iterator, so a single leftover entry of
    // any name fails this.
    EXPECT_EQ(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator())
        << "neither frame.dwn nor the new file beside it is left";
}

TEST_F(DownloadImageTest, ReadBackMissingOrShortIsReported) {
    defineFrame(0, "A");
    // Lays out without writing, which gives the read a length to expect while the test decides
    // what is on disk.
    layoutDownloadImage();  // frameDataLength 74: 76 bytes expected
    // file content written before the read (none = no file) -> message
    const struct {
        const char* what;
        bool present;
        Bytes content;
    } table[] = {
        {"missing", false, {}},
        {"short", true, fill(0x11, 75)},
    };
    // A file one byte short of the 76 is refused with the same message as a missing one.
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        ui::headless().messages.clear();
        std::filesystem::remove("frame.dwn");
        if (row.present) writeBytes("frame.dwn", row.content);
        EXPECT_FALSE(readDownloadImage(*owner).has_value());
        EXPECT_EQ(messages(), "\"Frame.dwn dose not exist.\" (System Error)");
    }
    writeBytes("frame.dwn", fill(0x22, 80));  // longer: the laid-out length is read
    const auto read = readDownloadImage(*owner);
    ASSERT_TRUE(read.has_value());
    // The 4 surplus bytes are ignored; length alone decides, since this content is no valid image.
    EXPECT_EQ(*read, fill(0x22, 76));
}

}  // namespace
}  // namespace vorn
