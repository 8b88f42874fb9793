// A download image unpacked into frame records: frame j of the image into record j, each segment
// at its index, what the image does not fill reset; bytes that hold no download image change
// nothing. The same unpack serves Online > Read (tests/unit/link/received_document_test.cpp).
#include "document/download_unpack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "support/download_image.h"
#include "support/frame_defs.h"
#include "support/frames.h"

namespace vorn {
namespace {

using namespace testing_support;

// The document's frames 3 and 9 (the image's 0 and 1), one with two segments at 1 and 6.
FrameFileImage twoFrames() {
    FrameFileImage doc = documentOf({});
    doc.frames[3] = frameRecord("REQ", 1, {0x05}, {ascii("P")}, {0x03});
    doc.frames[9] = frameRecord("ANS", 2, {0x02}, {}, {0x03, bccMarker}, Check{BccRule::sum1});
    doc.frames[9].segments[1] = frameRecord("", 2, {}, {ascii("AB")}, {}).segments[0];
    doc.frames[9].segments[6] = frameRecord("", 2, {}, {convertArray("RD1", 4)}, {}).segments[0];
    setFieldText(doc.frames[9].immediateResponse, "REQ");
    return doc;
}

TEST(DownloadUnpack, FramesTakeThePlacesOfTheImage) {
    const Bytes image = downloadImageOf(twoFrames());
    // 4 + (32 + 38 + 40) + (32 + 2 x 38 + 40) bytes
    ASSERT_EQ(image.size(), 4u + 110u + 148u);
    auto unpacked = std::make_unique<FrameFileImage>();
    std::memset(static_cast<void*>(unpacked.get()), 0x5A, sizeof *unpacked);
    ASSERT_TRUE(unpackDownloadImage(*unpacked, image));
    EXPECT_EQ(unpacked->basic.frameCount, 2);
    EXPECT_EQ(unpacked->basic.frameDataLength, image.size() - 2);
    const FrameRecord& req = unpacked->frames[0];
    const FrameRecord& ans = unpacked->frames[1];
    EXPECT_EQ(fieldText(req.frameName), "REQ");
    EXPECT_EQ(req.txRx, 1);
    EXPECT_EQ(req.header[0], 0x05);
    EXPECT_EQ(fieldText(req.segments[0].segData), "P");
    EXPECT_EQ(fieldText(ans.frameName), "ANS");
    EXPECT_EQ(ans.segments[1].segIndex, 1);
    EXPECT_EQ(fieldText(ans.segments[1].segData), "AB");
    EXPECT_EQ(ans.segments[6].segIndex, 6);
    EXPECT_EQ(ans.segments[6].segSize, 4);
    EXPECT_EQ(fieldText(ans.segments[6].segData), "RD1");
    EXPECT_EQ(ans.segments[0].segIndex, unusedSegIndex);
    EXPECT_EQ(ans.segments[0].segKind, 0);
    EXPECT_EQ(ans.bcc.bccRule, 2);
    EXPECT_EQ(fieldText(ans.immediateResponse), "REQ");
    for (int k = 2; k < frameCountMax; ++k) {
        EXPECT_EQ(unpacked->frames[k].frameName[0], '\0') << k;
        EXPECT_EQ(unpacked->frames[k].txRx, 0) << k << ": a record the module holds no frame for";
        EXPECT_EQ(unpacked->frames[k].header[0], listEnd) << k;
        EXPECT_EQ(unpacked->frames[k].bcc.bccRule, 1) << k;
    }
}

TEST(DownloadUnpack, BytesThatHoldNoImageChangeNothing) {
    const Bytes good = downloadImageOf(twoFrames());
    // what the bytes are -> refused
    Bytes tooMany = good;
    tooMany[2] = 65;  // frame count 65
    Bytes nineSegments = good;
    nineSegments[4 + 110 + 28] = 9;  // the second frame's segment count
    Bytes indexEight = good;
    indexEight[4 + 110 + 32] = 8;  // its first segment's index
    const Bytes cases[] = {
        tooMany,
        nineSegments,
        indexEight,
        Bytes(good.begin(), good.end() - 1),          // the last immediate response runs past the end
        Bytes(good.begin(), good.begin() + 4 + 109),  // the first entry cut
        Bytes{0x02, 0x00, 0x01},                      // not even the count
        Bytes{},
    };
    auto image = std::make_unique<FrameFileImage>();
    std::memset(static_cast<void*>(image.get()), 0x5A, sizeof *image);
    const auto before = std::make_unique<FrameFileImage>(*image);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(unpackDownloadImage(*image, cases[i])) << "case " << i;
        EXPECT_EQ(std::memcmp(image.get(), before.get(), sizeof *image), 0) << "case " << i;
    }
    // The frame count, not the length word, says how many entries follow; no frame at all.
    EXPECT_TRUE(unpackDownloadImage(*image, Bytes{0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(image->basic.frameCount, 0);
    EXPECT_EQ(image->frames[0].frameName[0], '\0');
}

}  // namespace
}  // namespace vorn
