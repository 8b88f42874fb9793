// Received data put into the document: a download image's frames in order and their segments at
// their indexes, the basic parameters' bytes 2 to 31, and malformed data that changes nothing.
#include "link/received_document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace vorn {
namespace {

// Builds download-image bytes: the length word, the frame count, then frame entries.
class DownloadBytes {
public:
    // Words go low byte first, so 0x0403 is stored as 03 04.
    DownloadBytes& word(std::uint16_t w) {
        bytes.push_back(static_cast<std::uint8_t>(w));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
        return *this;
    }
    // Pads with zeros up to the field size and cuts longer text without a terminator; "AB" in 32
    // bytes is 41 42 and thirty zeros.
    DownloadBytes& text(const char* s, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            bytes.push_back(i < std::strlen(s) ? static_cast<std::uint8_t>(s[i]) : 0);
        return *this;
    }
    DownloadBytes& fill(std::uint8_t b, std::size_t n) {
        bytes.insert(bytes.end(), n, b);
        return *this;
    }
    // One frame entry: txRx, next offset, name, header, segment count, array count, the segments
    // (index, kind, data, size), tail, bcc, immediate response.
    DownloadBytes& frame(const char* name, std::vector<std::uint16_t> segmentIndexes) {
        // The next offset stays 0, yet three entries in a row must unpack, so the reader has to
        // advance by the size of each entry and not by this word.
        word(1).word(0).text(name, 16);
        bytes.push_back(0x02);
        fill(0xFD, 7);
        word(static_cast<std::uint16_t>(segmentIndexes.size())).word(0);
        // A segment takes 38 bytes and an entry without segments 72, so a frame with two segments
        // is 148 bytes long.
        for (std::uint16_t h : segmentIndexes) word(h).word(1).text("AB", 32).word(2);
        bytes.push_back(0x03);
        fill(0xFD, 7);
        // The leading 2 is what the unpacked record must show as bccRule.
        const std::uint8_t bcc[16] = {2, 1, 0xFF, 1, 'H', '[', 1, ']', '~', 'T', '[', 0, ']', 0, 0, 0};
        bytes.insert(bytes.end(), bcc, bcc + 16);
        return text("", 16);
    }
    std::vector<std::uint8_t> bytes;
};

class UnpackTest : public ::testing::Test {
protected:
    void SetUp() override {
        image = std::make_unique<FrameFileImage>();
        // The pattern 0x5A equals none of the reset values 0, 1, 0xFD and 999, so an untouched
        // field can be told from a reset one.
        std::memset(static_cast<void*>(image.get()), 0x5A,
                    sizeof *image);  // whatever the document held before
    }
    std::unique_ptr<FrameFileImage> image;
};

TEST_F(UnpackTest, FramesLandInOrderAndSegmentsAtTheirIndexes) {
    DownloadBytes d;
    // Records are filled in order of arrival, whatever number the name carries: F40 lands in
    // record 2. Segments go by their own index instead, so {0, 5} leaves gaps.
    d.word(0).word(3).frame("F2", {0, 5}).frame("F7", {}).frame("F40", {7});
    ASSERT_TRUE(unpackReceived(*image, d.bytes.data(), d.bytes.size(), 22));
    EXPECT_EQ(image->basic.frameCount, 3);
    EXPECT_EQ(fieldText(image->frames[0].frameName), "F2");
    EXPECT_EQ(fieldText(image->frames[1].frameName), "F7");
    EXPECT_EQ(fieldText(image->frames[2].frameName), "F40");
    const FrameRecord& f = image->frames[0];
    EXPECT_EQ(f.segments[0].segIndex, 0);
    EXPECT_EQ(f.segments[0].segKind, 1);
    EXPECT_EQ(fieldText(f.segments[0].segData), "AB");
    EXPECT_EQ(f.segments[5].segIndex, 5);
    // A slot that received nothing is marked by index 999 and kind 0; the old contents must not
    // show through.
    for (int i : {1, 2, 3, 4, 6, 7}) {
        EXPECT_EQ(f.segments[i].segIndex, 999) << i;
        EXPECT_EQ(f.segments[i].segKind, 0) << i;
    }
    EXPECT_EQ(image->frames[2].segments[7].segIndex, 7);
    EXPECT_EQ(f.bcc.bccRule, 2);
    // Records after the received frames are reset: no name, empty lists, rule Default.
    for (int k = 3; k < 64; ++k) {
        const FrameRecord& r = image->frames[k];
        EXPECT_EQ(r.txRx, 0);
        EXPECT_EQ(r.frameName[0], '\0');
        EXPECT_EQ(r.header[0], 0xFD);
        EXPECT_EQ(r.tail[0], 0xFD);
        EXPECT_EQ(r.bcc.bccRule, 1);
        EXPECT_EQ(r.bcc.maskValue, 0x5A);  // not part of the reset
        EXPECT_EQ(r.segments[3].segIndex, 999);
    }
}

TEST_F(UnpackTest, BasicParametersReplaceBytesTwoToThirtyOne) {
    std::uint8_t data[30];
    // Image byte k then holds k - 1 for k from 2 to 31. Byte 2 gives stationNo 1, and bytes 4 and
    // 5, holding 03 04, give linkType 0x0403.
    for (int i = 0; i < 30; ++i) data[i] = static_cast<std::uint8_t>(i + 1);
    ASSERT_TRUE(unpackReceived(*image, data, sizeof data, 33));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.get());
    EXPECT_EQ(bytes[0], 0x5A);  // channelSide is the caller's
    EXPECT_EQ(bytes[1], 0x5A);
    EXPECT_EQ(std::memcmp(bytes + 2, data, 30), 0);
    EXPECT_EQ(bytes[32], 0x5A);
    EXPECT_EQ(image->basic.stationNo, 1);
    EXPECT_EQ(image->basic.linkType, 0x0403);
}

TEST_F(UnpackTest, MalformedDataChangesNothing) {
    // what the module sent -> refused
    std::vector<std::vector<std::uint8_t>> cases;
    // The image has 64 frame records, so 65 is the first count that cannot fit.
    cases.push_back(DownloadBytes().word(0).word(65).bytes);                 // 65 frames
    cases.push_back(DownloadBytes().word(0).word(2).frame("A", {}).bytes);   // second entry missing
    cases.push_back(DownloadBytes().word(0).word(1).frame("A", {8}).bytes);  // segment index 8
    auto nine = DownloadBytes().word(0).word(1).frame("A", {0, 1, 2, 3, 4, 5, 6, 7}).bytes;
    // The 4 leading bytes are the length word and frame count; 28 more skip txRx, next offset,
    // name and header (2 + 2 + 16 + 8) to the low byte of the segment count.
    nine[4 + 28] = 9;  // segment count 9
    cases.push_back(nine);
    auto cut = DownloadBytes().word(0).word(1).frame("A", {1}).bytes;
    cut.pop_back();  // the immediate-response name runs past the data
    cases.push_back(cut);
    cases.push_back({0x02});  // not even the count
    // Comparing with a full copy also catches a partial write, such as a first frame stored before
    // the second is found missing.
    const auto before = std::make_unique<FrameFileImage>(*image);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(unpackReceived(*image, cases[i].data(), cases[i].size(), 44)) << "case " << i;
        EXPECT_EQ(std::memcmp(image.get(), before.get(), sizeof *image), 0) << "case " << i;
    }
    // One byte short of the 30 that the basic parameters need.
    std::uint8_t shortBasic[29] = {};
    EXPECT_FALSE(unpackReceived(*image, shortBasic, sizeof shortBasic, 11));
    EXPECT_EQ(std::memcmp(image.get(), before.get(), sizeof *image), 0);
}

}  // namespace
}  // namespace vorn
