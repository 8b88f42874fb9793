// The frame document's image: a new document byte for byte, the change check over every field,
// the init command of the dial-up modem, the channel-side word decoded and encoded, a cleared
// frame that keeps its BCC range, mask and type, and the bounded reading of a text field.
#include "document/frame_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace vorn {
namespace {

class FrameImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, which would otherwise use images that do not
        // exist; TearDown still runs.
        ASSERT_TRUE(allocateImages());
        applyNewDocument();
        copySavedToWork();
    }
    void TearDown() override { freeImages(); }
    // The raw view pins down byte order and field offsets, which comparing fields by name would
    // not show.
    const std::uint8_t* savedBytes() const { return reinterpret_cast<const std::uint8_t*>(savedImage); }
};

TEST_F(FrameImageTest, NewDocumentDefaultsByteForByte) {
    const std::uint8_t basic[] = {
        0xE8, 0x00,             // channelSide 232
        0x00,                   // stationNo
        0x00,                   // monitorEntry
        0x01, 0x00,             // linkType 1
        0x17, 0x00,             // serialSetting: 38400, 8 data bits, no parity, 1 stop bit
        'A',  'T',  'Z', 0x00,  // initCommand
    };
    EXPECT_EQ(std::memcmp(savedBytes(), basic, sizeof basic), 0);
    EXPECT_EQ(savedImage->basic.frameDataLength, 0);
    EXPECT_EQ(savedImage->basic.frameCount, 0);
    for (const FrameRecord& f : savedImage->frames) {
        EXPECT_EQ(f.txRx, 1);
        EXPECT_EQ(f.frameName[0], '\0');
        for (std::uint8_t b : f.header) EXPECT_EQ(b, 0xFD);
        for (std::uint8_t b : f.tail) EXPECT_EQ(b, 0xFD);
        for (const SegmentDef& s : f.segments) {
            // 999 marks a segment without an index; 0 cannot, being the index of the first
            // position.
            EXPECT_EQ(s.segIndex, 999);
            EXPECT_EQ(s.segKind, 0);
            EXPECT_EQ(s.segSize, 0);
        }
        // The numbers inside the brackets are raw byte values, not digits: 1 here, not '1'.
        const std::uint8_t bcc[16] = {1, 1, 0xFF, 1, 'H', '[', 1, ']', '~', 'T', '[', 0, ']', 0, 0, 0};
        EXPECT_EQ(std::memcmp(&f.bcc, bcc, 16), 0);
    }
    // Frame 0 begins at byte 36; its bcc block at 36 + 344.
    EXPECT_EQ(savedBytes()[36 + 344 + 2], 0xFF);
    EXPECT_TRUE(imagesEqual());
}

TEST_F(FrameImageTest, NewDocumentLeavesNothingBehindTheTerminators) {
    setFieldText(savedImage->basic.initCommand, "ATDT0123456789");
    // Fills the whole array and leaves no terminator, so any byte the reset misses shows up as
    // 'N'.
    std::memset(savedImage->frames[3].frameName, 'N', 16);
    applyNewDocument();
    const char initCommand[24] = {'A', 'T', 'Z'};
    // Compares all 24 bytes, because imagesEqual() stops at the terminator and would not notice
    // old text behind it.
    EXPECT_EQ(std::memcmp(savedImage->basic.initCommand, initCommand, 24), 0);
    for (char c : savedImage->frames[3].frameName) EXPECT_EQ(c, '\0');
}

TEST_F(FrameImageTest, InitCommandCountsOnlyForTheDialUpModem) {
    setFieldText(workImage->basic.initCommand, "ATDT1");
    EXPECT_TRUE(imagesEqual());  // Null Modem: the init command is not compared
    workImage->basic.linkType = 2;
    // Both sides get the modem type, so that only the init command can make them differ.
    savedImage->basic.linkType = 2;
    EXPECT_FALSE(imagesEqual());
    setFieldText(workImage->basic.initCommand, "ATZ");
    workImage->basic.initCommand[5] = 'x';  // after the terminator: does not count
    EXPECT_TRUE(imagesEqual());
}

// Text fields count up to their terminator, but the byte lists count in full: header[7] and
// tail[3] lie behind the end byte at position 0 and still make a change. So does segData[0] while
// segSize is 0.
TEST_F(FrameImageTest, EveryComparedFieldIsAChange) {
    // Each change alone on a fresh copy must count as modified.
    const std::function<void(FrameFileImage&)> changes[] = {
        [](FrameFileImage& w) { w.basic.channelSide = 422; },
        [](FrameFileImage& w) { w.basic.stationNo = 3; },
        [](FrameFileImage& w) { w.basic.monitorEntry = 1; },
        [](FrameFileImage& w) { w.basic.serialSetting = 0x37; },
        [](FrameFileImage& w) { w.basic.frameDataLength = 2; },
        [](FrameFileImage& w) { w.frames[63].txRx = 2; },
        [](FrameFileImage& w) { w.frames[5].nextFrameOffset = 72; },
        [](FrameFileImage& w) { setFieldText(w.frames[5].frameName, "F"); },
        [](FrameFileImage& w) { w.frames[5].header[7] = 0x02; },
        [](FrameFileImage& w) { w.frames[5].segments[7].segSize = 1; },
        [](FrameFileImage& w) { w.frames[5].segments[7].segData[0] = 'a'; },
        [](FrameFileImage& w) { w.frames[5].tail[3] = 0xFE; },
        [](FrameFileImage& w) {
            w.frames[5].bcc.maskValue = 0;
            w.frames[5].bcc.bccDataType = 2;
        },
        [](FrameFileImage& w) { w.frames[5].bcc.reserved = 1; },
        [](FrameFileImage& w) { setFieldText(w.frames[5].immediateResponse, "R"); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // Undoes the previous change; without it one difference would make all later entries pass.
        copySavedToWork();
        changes[i](*workImage);
        EXPECT_FALSE(imagesEqual()) << "change " << i;
    }
    copySavedToWork();
    workImage->frames[5].frameName[3] = 'x';  // behind the terminator
    EXPECT_TRUE(imagesEqual());
}

// file word -> channelSide, comPortIndex
TEST(ChannelSide, DecodeTable) {
    // Port 0 stores the side itself, and port n stores it times 10 * n: 422 on port 2 is 422 * 20
    // = 8440. The last two rows show words that match no such product: they come out as port 3
    // with the word divided by 30, so 1000 gives 33.
    const struct {
        std::uint16_t word;
        std::uint16_t side;
        int port;
    } table[] = {
        {232, 232, 0},  {422, 422, 0},  {2320, 232, 1},  {4220, 422, 1}, {4640, 232, 2},
        {8440, 422, 2}, {6960, 232, 3}, {12660, 422, 3}, {0, 0, 3},      {1000, 33, 3},
    };
    for (const auto& row : table) {
        const DecodedChannelSide d = decodeChannelSide(row.word);
        EXPECT_EQ(d.channelSide, row.side) << row.word;
        EXPECT_EQ(d.comPortIndex, row.port) << row.word;
    }
}

// channelSide, comPortIndex -> file word
TEST(ChannelSide, EncodeTable) {
    // The inverse of the first eight decode rows. The largest word, 422 * 30 = 12660, fits 16
    // bits.
    const struct {
        std::uint16_t side;
        int port;
        std::uint16_t word;
    } table[] = {
        {232, 0, 232},  {422, 0, 422},  {232, 1, 2320}, {422, 1, 4220},
        {232, 2, 4640}, {422, 2, 8440}, {232, 3, 6960}, {422, 3, 12660},
    };
    for (const auto& row : table) EXPECT_EQ(encodeChannelSide(row.side, row.port), row.word);
}

TEST_F(FrameImageTest, ClearFrameKeepsTheBccRangeMaskAndType) {
    FrameRecord& f = workImage->frames[9];
    f.txRx = 2;
    setFieldText(f.frameName, "POLL");
    f.header[0] = 0x02;
    f.header[1] = 'A';
    f.segments[2].segKind = 5;
    f.segments[2].segIndex = 2;
    f.segments[2].segSize = 2;
    f.tail[0] = 0x03;
    // The fields checked below all differ from the new-document values, so a kept field cannot be
    // mistaken for a reset one.
    f.bcc = BccSpec{5, 3, 0x0F, 2, {'H', '[', 2, ']', '~', 'T', '[', 3, ']'}, 0x21, 0x85, 0};
    setFieldText(f.immediateResponse, "ACK");
    clearFrame(9);
    EXPECT_EQ(f.txRx, 1);
    EXPECT_EQ(f.frameName[0], '\0');
    EXPECT_EQ(f.header[0], 0xFD);
    EXPECT_EQ(f.header[1], 'A');  // behind the end byte: no longer part of the list
    EXPECT_EQ(f.tail[0], 0xFD);
    EXPECT_EQ(f.segments[2].segKind, 0);
    EXPECT_EQ(f.segments[2].segIndex, 999);
    EXPECT_EQ(f.segments[2].segSize, 0);
    // Of the bcc fields checked here, the rule alone goes back to its default, from 5 to 1.
    EXPECT_EQ(f.bcc.bccRule, 1);
    EXPECT_EQ(f.bcc.maskOp, 3);
    EXPECT_EQ(f.bcc.maskValue, 0x0F);
    EXPECT_EQ(f.bcc.bccDataType, 2);
    EXPECT_EQ(f.bcc.bccRange[2], 2);
    EXPECT_EQ(f.bcc.bccOptions, 0x21);
    EXPECT_EQ(f.immediateResponse[0], '\0');
}

TEST(FieldText, StopsAtTheArrayEnd) {
    char name[16];
    std::memset(name, 'N', sizeof name);  // no terminator, as a file may hold
    EXPECT_EQ(fieldText(name).size(), 16u);
    // The 16-byte array takes 15 characters, and the last byte is kept for the terminator.
    setFieldText(name, "a name longer than fifteen");
    EXPECT_EQ(fieldText(name), "a name longer t");
}

}  // namespace
}  // namespace vorn
