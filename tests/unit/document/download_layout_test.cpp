// The download layout of a document as Save and Write lay it out: frame offsets and counts, the
// segment indexes of the segments in use, the chain words of frames not in use, a document of
// every frame and segment, and the check of the immediate-response references.
#include "document/download_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/download_image.h"
#include "platform/ui/headless/headless.h"
#include "support/document_test.h"
#include "support/frames.h"

namespace vorn {
namespace {

using testing_support::defineFrame;

using DownloadLayoutTest = testing_support::DocumentTest;

// Defines frames in the work image, runs the layout or the reference check on them, and compares
// the resulting fields and messages with fixed numbers and texts. The expected sizes follow one
// sum: 72 for a frame plus 38 for each segment in use. frameDataLength is 2 more than the sum over
// all frames in use, and nextFrameOffset is 4 more than the sum up to and including its own frame,
// or 0 in the last one. Tests that go through a table start each row from a new document, so that
// no row sees the frames of another.
struct FrameSpec {
    int index;
    // The place in the list is the segment position, and 0 leaves that position unused.
    std::vector<std::uint16_t> kinds;
};
struct LaidOut {
    int index;
    std::uint16_t nextFrameOffset, segmentCount, arrayCount;
};

// Frames 0 and 5 show the sum: frame 0 has one segment and takes 72 + 38 = 110, frame 5 has two
// and takes 148. That gives a length of 2 + 110 + 148 = 260, and frame 0 points to 4 + 110 = 114.
// Kinds 2 and 3 count as arrays, kinds 1 and 5 do not.
TEST_F(DownloadLayoutTest, OffsetsAndCounts) {
    // frames defined (index, segKind by position) -> frameDataLength, frameCount, per frame
    // (index, nextFrameOffset, segmentCount, arrayCount)
    const struct {
        const char* name;
        std::vector<FrameSpec> frames;
        std::uint16_t frameDataLength, frameCount;
        std::vector<LaidOut> laidOut;
    } table[] = {
        {"no frame", {}, 2, 0, {{0, 0, 0, 0}}},
        {"one frame without segments", {{0, {}}}, 74, 1, {{0, 0, 0, 0}}},
        {"frames 0 and 5", {{0, {1}}, {5, {2, 3}}}, 260, 2, {{0, 114, 1, 0}, {5, 0, 2, 2}}},
        {"segment at position 6 only", {{2, {0, 0, 0, 0, 0, 0, 5}}}, 112, 1, {{2, 0, 1, 0}}},
        {"gap between frames", {{1, {2}}, {63, {}}}, 184, 2, {{1, 114, 1, 1}, {63, 0, 0, 0}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        applyNewDocument();
        copySavedToWork();
        // Set after the reset so that it is still there when the layout runs. With no frame
        // defined, the first row expects 0 here, so the layout has to clear this word even though
        // frame 0 is not in use.
        workImage->frames[0].nextFrameOffset = 77;  // left over from an earlier layout
        for (const FrameSpec& f : row.frames) defineFrame(f.index, "F" + std::to_string(f.index), f.kinds);
        layoutDownloadImage();
        EXPECT_EQ(workImage->basic.frameDataLength, row.frameDataLength);
        EXPECT_EQ(workImage->basic.frameCount, row.frameCount);
        for (const LaidOut& l : row.laidOut) {
            const FrameRecord& f = workImage->frames[l.index];
            EXPECT_EQ(f.nextFrameOffset, l.nextFrameOffset) << "frame " << l.index;
            EXPECT_EQ(f.segmentCount, l.segmentCount) << "frame " << l.index;
            EXPECT_EQ(f.arrayCount, l.arrayCount) << "frame " << l.index;
        }
    }
}

// A segment in use gets its position as index and not its rank among the used ones: the only one,
// at position 6, gets 6. Unused positions are left alone, which the 5 at position 1 shows beside
// the 999 of the others.
TEST_F(DownloadLayoutTest, SegmentIndexesOnlyForSegmentsInUse) {
    defineFrame(4, "A", {0, 0, 0, 0, 0, 0, 1});
    workImage->frames[4].segments[1].segIndex = 5;  // not in use: keeps what it held
    layoutDownloadImage();
    const SegmentDef* s = workImage->frames[4].segments;
    // position -> segIndex after the layout
    const std::uint16_t expected[8] = {999, 5, 999, 999, 999, 999, 6, 999};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s[i].segIndex, expected[i]) << "position " << i;
}

// Frame 3 lies between two frames in use. The chain steps over it, so frame 0 points to 4 + 72 =
// 76, where frame 9 follows directly, and the old values in frame 3 stay as they were.
TEST_F(DownloadLayoutTest, FramesNotInUseKeepTheirChainWord) {
    defineFrame(0, "A");
    defineFrame(9, "B");
    workImage->frames[3].nextFrameOffset = 0x1234;
    workImage->frames[3].segmentCount = 7;
    layoutDownloadImage();
    EXPECT_EQ(workImage->frames[3].nextFrameOffset, 0x1234);
    EXPECT_EQ(workImage->frames[3].segmentCount, 7);
    EXPECT_EQ(workImage->frames[0].nextFrameOffset, 76);
    EXPECT_EQ(workImage->frames[9].nextFrameOffset, 0);
}

// The largest layout: a frame with 8 segments takes 72 + 8 * 38 = 376, and 64 of them plus 2 give
// 24066.
TEST_F(DownloadLayoutTest, AllFramesWithAllSegments) {
    for (int k = 0; k < 64; ++k) defineFrame(k, "F" + std::to_string(k), {1, 2, 3, 5, 1, 2, 3, 5});
    layoutDownloadImage();
    EXPECT_EQ(workImage->basic.frameDataLength, 24066);
    EXPECT_EQ(workImage->basic.frameCount, 64);
    // Stops at 62, because frame 63 ends the chain with 0.
    for (int k = 0; k < 63; ++k) EXPECT_EQ(workImage->frames[k].nextFrameOffset, 4 + 376 * (k + 1)) << k;
    EXPECT_EQ(workImage->frames[63].nextFrameOffset, 0);
    EXPECT_EQ(workImage->frames[63].segmentCount, 8);
    // Two segments each of kinds 2 and 3.
    EXPECT_EQ(workImage->frames[63].arrayCount, 4);
}

// An empty immediateResponse means the frame refers to none.
struct Reference {
    int index;
    const char* name;
    std::vector<std::uint16_t> kinds;
    const char* immediateResponse;
};

// A reference is looked up by exact name, and the first frame of that name decides, even if a
// later namesake would give another result. The target is refused if a segment of kind 3 is found
// at any position, also behind an unused one as in {1, 0, 3}; kind 2 passes. The check stops at
// the first broken reference, and a frame with an empty name is checked as well.
TEST_F(DownloadLayoutTest, ImmediateResponseReferences) {
    constexpr const char* undefinedText = "Frame for immediate reponse frame is not defined.";
    constexpr const char* arrayText = "Array Type could not be used in immediate response.";
    // frames (index, name, segKinds, immediateResponse) -> result, message text, caption ("" = none)
    const struct {
        const char* what;
        std::vector<Reference> frames;
        bool ok;
        const char* text;
        const char* caption;
    } table[] = {
        {"no references", {{0, "A", {1}, ""}}, true, "", ""},
        {"unknown name in frame 3",
         {{0, "A", {}, ""}, {3, "B", {}, "X"}},
         false,
         undefinedText,
         "Input Error:4th Frame"},
        {"names compare with case",
         {{0, "R", {}, ""}, {1, "B", {}, "r"}},
         false,
         undefinedText,
         "Input Error:2th Frame"},
        {"array without conversion",
         {{0, "A", {}, "R"}, {7, "R", {1, 0, 3}, ""}},
         false,
         arrayText,
         "Input Error:1th Frame"},
        {"array with conversion", {{0, "A", {}, "R"}, {7, "R", {1, 0, 2}, ""}}, true, "", ""},
        {"a frame names itself", {{5, "SELF", {5}, "SELF"}}, true, "", ""},
        {"first namesake accepted", {{0, "A", {}, "R"}, {1, "R", {1}, ""}, {2, "R", {3}, ""}}, true, "", ""},
        {"first namesake refused",
         {{0, "A", {}, "R"}, {1, "R", {3}, ""}, {2, "R", {1}, ""}},
         false,
         arrayText,
         "Input Error:1th Frame"},
        {"only the first broken reference",
         {{1, "A", {}, "X"}, {5, "B", {}, "Y"}},
         false,
         undefinedText,
         "Input Error:2th Frame"},
        {"a frame not in use still refers",
         {{0, "", {}, "X"}},
         false,
         undefinedText,
         "Input Error:1th Frame"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // The message list is shared by all rows, so it is emptied before each one to keep the
        // count below exact.
        ui::headless().messages.clear();
        applyNewDocument();
        copySavedToWork();
        for (const Reference& f : row.frames) defineFrame(f.index, f.name, f.kinds, f.immediateResponse);
        // A copy taken after the frames are defined, to show that the check only reads the image,
        // whether it accepts or refuses.
        const FrameFileImage before = *workImage;
        EXPECT_EQ(checkImmediateResponses(*owner), row.ok);
        EXPECT_EQ(testing_support::imageBytes(*workImage), testing_support::imageBytes(before));
        const auto& messages = ui::headless().messages;
        if (row.ok) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        // Fatal, because the lines below read the first message.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, row.text);
        // The caption counts frames from 1 and puts "th" after every number, so frame 3 is "4th"
        // and frame 1 is "2th".
        EXPECT_EQ(messages[0].caption, row.caption);
        EXPECT_EQ(messages[0].icon, ui::Icon::Information);
        EXPECT_EQ(messages[0].buttons, ui::Buttons::Ok);
    }
}

}  // namespace
}  // namespace vorn
