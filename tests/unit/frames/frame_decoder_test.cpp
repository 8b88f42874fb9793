// The frame decoder on tables of definitions and captures: frames found by header, constants,
// arrays by their length and the tail around the check; unknown runs; a frame cut off by the end
// of the capture; two frames with the same header; the direction; the segments' values with the
// control character read back single; the arrival times. Fed byte by byte, the decoder gives the
// same items as on the whole capture.
#include "frames/frame_decoder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/frame_defs.h"
#include "support/frames.h"

namespace vorn::frames {
namespace {

using namespace testing_support;

constexpr std::uint8_t STX = 0x02, ETX = 0x03, DLE = 0x10, BCC = bccMarker;

// "frame #0 @0+9 ok", "unknown @9+2", "incomplete #0 @11+5", "unknown @0+4 began #0+3": kind,
// frame, offset, length, verdict, and the frame an unknown run began as with the bytes that fit.
std::string summary(const std::vector<Item>& items) {
    std::string out;
    for (const Item& i : items) {
        if (!out.empty()) out += ", ";
        out += kindText(i.kind);
        if (i.frame >= 0) out += " #" + std::to_string(i.frame);
        out += " @" + std::to_string(i.offset) + "+" + std::to_string(i.length);
        if (i.check.verdict != Verdict::none) out += std::string(" ") + verdictText(i.check.verdict);
        if (i.beganAs)
            out += " began #" + std::to_string(i.beganAs->frame) + "+" + std::to_string(i.beganAs->length);
    }
    return out;
}

std::vector<Item> fedByteByByte(const FrameSet& set, const Bytes& capture) {
    Decoder d(set);
    std::vector<Item> items;
    for (std::uint8_t b : capture) {
        d.feed(std::span(&b, 1));
        for (Item& i : d.take()) items.push_back(std::move(i));
    }
    d.finish();
    for (Item& i : d.take()) items.push_back(std::move(i));
    return items;
}

// Receive frames 0 and 1 and a send frame 2.
FrameFileImage scaleDocument() {
    return documentOf({
        // STX 'W', two elements as hex digits, ETX, SUM 1 over H[1]~T[0] as two digits
        scaleRxFrame(),
        // STX 'S', one raw byte, ETX, no check
        frameRecord("SCALE_ST", 2, {STX}, {ascii("S"), rawArray("RD2", 1)}, {ETX}),
        frameRecord("POLL", 1, {0x05}, {ascii("P")}, {}),
    });
}

// Frame 0 with the elements 12 and 34: 57 + 31 + 32 + 33 + 34 + 03 = 24.
const Bytes rx0{STX, 'W', '1', '2', '3', '4', ETX, '2', '4'};
// Frame 0 with AB and CD in lower case: 57 + 61 + 62 + 63 + 64 + 03 = E4.
const Bytes rx0lower{STX, 'W', 'a', 'b', 'c', 'd', ETX, 'E', '4'};
const Bytes rx0wrong{STX, 'W', '1', '2', '3', '4', ETX, '2', '5'};
// Frame 1 with the byte 7F.
const Bytes rx1{STX, 'S', 0x7F, ETX};

TEST(FrameDecoder, SplitsACaptureIntoFramesAndUnknownRuns) {
    const FrameFileImage doc = scaleDocument();
    // what | direction | capture | items
    const struct {
        const char* what;
        Direction direction;
        Bytes capture;
        const char* items;
    } cases[] = {
        {"two frames one after the other", Direction::receive, rx0 + rx1, "frame #0 @0+9 ok, frame #1 @9+4"},
        {"stray bytes before, between and after", Direction::receive,
         Bytes{'A', 'B'} + rx1 + Bytes{'C'} + rx0 + Bytes{ETX},
         "unknown @0+2, frame #1 @2+4, unknown @6+1, frame #0 @7+9 ok, unknown @16+1"},
        {"a wrong check is a frame judged bad", Direction::receive, rx0wrong, "frame #0 @0+9 bad"},
        {"hex digits in either case", Direction::receive, rx0lower, "frame #0 @0+9 ok"},
        {"an element that is no hex digit: no frame starts there", Direction::receive,
         Bytes{STX, 'W', '1', 'X', '3', '4', ETX, '2', '4'}, "unknown @0+9 began #0+3"},
        {"a check that is no hex digits: no frame", Direction::receive,
         Bytes{STX, 'W', '1', '2', '3', '4', ETX, 'G', '4'}, "unknown @0+9 began #0+7"},
        {"a frame cut off by the end of the capture", Direction::receive,
         rx1 + Bytes{STX, 'W', '1', '2', '3'}, "frame #1 @0+4, incomplete #0 @4+5"},
        {"a cut frame in the middle is no frame", Direction::receive, Bytes{STX, 'W', '1', '2'} + rx1,
         "unknown @0+4 began #0+4, frame #1 @4+4"},
        {"the send frames only", Direction::send, rx1 + Bytes{0x05, 'P'}, "unknown @0+4, frame #2 @4+2"},
        {"both directions", Direction::both, rx1 + Bytes{0x05, 'P'}, "frame #1 @0+4, frame #2 @4+2"},
        {"nothing captured", Direction::receive, Bytes{}, ""},
    };
    for (const auto& c : cases) {
        const FrameSet set(doc, c.direction);
        EXPECT_EQ(summary(decodeCapture(set, c.capture, {})), c.items) << c.what;
        EXPECT_EQ(summary(fedByteByByte(set, c.capture)), c.items) << c.what << ", fed byte by byte";
    }
}

TEST(FrameDecoder, TwoFramesWithTheSameHeader) {
    const FrameRecord longer = frameRecord("LONG", 2, {STX}, {rawArray("RD1", 2)}, {ETX});
    const FrameRecord shorter = frameRecord("SHORT", 2, {STX}, {rawArray("RD1", 1)}, {ETX});
    const FrameRecord other = frameRecord("OTHER", 2, {STX}, {ascii("Q")}, {ETX});
    // frames in list order | capture | items
    const struct {
        FrameFileImage doc;
        Bytes capture;
        const char* items;
    } cases[] = {
        // Both match STX 41 03 03: the first in the frame list wins.
        {documentOf({longer, shorter}), {STX, 0x41, ETX, ETX}, "frame #0 @0+4"},
        {documentOf({shorter, longer}), {STX, 0x41, ETX, ETX}, "frame #0 @0+3, unknown @3+1"},
        // Only the second has its constant there.
        {documentOf({shorter, other}), {STX, 'Q', ETX}, "frame #0 @0+3"},
        {documentOf({other, shorter}), {STX, 'R', ETX}, "frame #1 @0+3"},
        // At the end a whole frame wins over an earlier one that the end cut off.
        {documentOf({longer, shorter}), {STX, 0x41, ETX}, "frame #1 @0+3"},
        // A frame that is on the wire what an earlier one is can never win.
        {documentOf({shorter, shorter}), {STX, 0x41, ETX}, "frame #0 @0+3"},
    };
    for (const auto& c : cases) {
        const FrameSet set(c.doc, Direction::receive);
        EXPECT_EQ(summary(decodeCapture(set, c.capture, {})), c.items);
        EXPECT_EQ(summary(fedByteByByte(set, c.capture)), c.items);
    }
}

TEST(FrameDecoder, FramesThatShareTheirFirstBytes) {
    // A frame tried after another starts comparing where their constants part; each case makes
    // the later frame fail, match or be cut in one of the ways this can go.
    // constants of frames 0, 1, 2 (empty: not in use) | capture | items
    const struct {
        const char* frames[3];
        const char* capture;
        const char* items;
    } cases[] = {
        {{"ABCD", "AB", ""}, "ABX", "frame #1 @0+2, unknown @2+1"},
        {{"ABCD", "ABCE", ""}, "ABCE", "frame #1 @0+4"},
        {{"AB", "ABCD", ""}, "ABCD", "frame #0 @0+2, unknown @2+2"},
        {{"AXY", "ABC", ""}, "ABC", "frame #1 @0+3"},
        {{"ABC", "AXC", "ABD"}, "ABD", "frame #2 @0+3"},
        {{"ABCD", "ABCE", ""}, "AB", "incomplete #0 @0+2"},
        {{"ABCD", "ABXY", "AB"}, "ABCX", "frame #2 @0+2, unknown @2+2"},
    };
    for (const auto& c : cases) {
        FrameFileImage doc = documentOf({});
        for (int k = 0; k < 3; ++k)
            if (*c.frames[k])
                doc.frames[k] = frameRecord("F" + std::to_string(k), 2, {}, {ascii(c.frames[k])}, {});
        const Bytes capture(c.capture, c.capture + std::strlen(c.capture));
        const FrameSet set(doc, Direction::receive);
        EXPECT_EQ(summary(decodeCapture(set, capture, {})), c.items) << c.capture;
        EXPECT_EQ(summary(fedByteByByte(set, capture)), c.items) << c.capture << ", fed byte by byte";
    }
}

TEST(FrameDecoder, SegmentValuesAndTheControlCharacterReadBackSingle) {
    const Check doubling{.rule = BccRule::sum1, .controlChar = doubledControlChar(DLE)};
    const FrameFileImage doc = documentOf({
        frameRecord("DLE", 2, {STX}, {hexConst({DLE, 0x41}), rawArray("RD1", 2)}, {ETX, BCC}, doubling),
    });
    const FrameSet set(doc, Direction::receive);
    // STX, the constant 10 41 with DLE doubled, the elements 10 and 05 with DLE doubled, ETX,
    // 10 + 41 + 10 + 05 + 03 = 69 (each pair counted once)
    const Bytes wire{STX, DLE, DLE, 0x41, DLE, DLE, 0x05, ETX, '6', '9'};
    const std::vector<Item> items = decodeCapture(set, wire, {});
    ASSERT_EQ(summary(items), "frame #0 @0+10 ok");
    const Item& item = items[0];
    EXPECT_EQ(item.name, "DLE");
    EXPECT_EQ(item.bytes, wire);
    ASSERT_EQ(item.segments.size(), 2u);
    EXPECT_EQ(item.segments[0].number, 1);
    EXPECT_EQ(item.segments[0].kind, KindConstHex);
    EXPECT_EQ(item.segments[0].values, (Bytes{DLE, 0x41}));
    EXPECT_EQ(item.segments[1].number, 2);
    EXPECT_EQ(item.segments[1].designator, "RD1");
    EXPECT_EQ(item.segments[1].values, (Bytes{DLE, 0x05}));
    EXPECT_EQ(item.check.found, 0x69);
    EXPECT_EQ(item.check.expected, 0x69);
    EXPECT_EQ(item.check.rule, "SUM 1");

    // A single DLE inside a segment is no frame of this definition; outside segments DLE is
    // a byte like any other.
    EXPECT_EQ(summary(decodeCapture(set, Bytes{STX, DLE, DLE, 0x41, DLE, 0x05, 0x05, ETX, '5', '9'}, {})),
              "unknown @0+10 began #0+5");

    // The values of the converting array and the constants of an incomplete frame.
    const FrameSet scale(scaleDocument(), Direction::receive);
    const std::vector<Item> rx = decodeCapture(scale, rx0 + Bytes{STX, 'W', '1'}, {});
    ASSERT_EQ(rx.size(), 2u);
    ASSERT_EQ(rx[0].segments.size(), 2u);
    EXPECT_EQ(rx[0].segments[0].values, (Bytes{'W'}));
    EXPECT_EQ(rx[0].segments[1].values, (Bytes{0x12, 0x34}));
    EXPECT_EQ(rx[1].kind, ItemKind::incomplete);
    EXPECT_EQ(rx[1].name, "SCALE_RX");
    ASSERT_EQ(rx[1].segments.size(), 1u);
    EXPECT_EQ(rx[1].check.verdict, Verdict::none);
}

TEST(FrameDecoder, UnknownRunsSayWhatFrameTheyBeganAs) {
    const Check stxDoubled{.controlChar = doubledControlChar(STX)};
    const FrameRecord stxElement = frameRecord("HEX1", 2, {STX}, {convertArray("RD1", 1)}, {ETX}, stxDoubled);
    const FrameRecord abElement =
        frameRecord("AB", 2, {'A', 'B'}, {convertArray("RD1", 1)}, {ETX}, stxDoubled);
    const FrameRecord stxAlone = frameRecord("STX", 2, {STX}, {}, {});
    const FrameRecord abc = frameRecord("ABC", 2, {STX}, {ascii("ABC")}, {ETX});
    const FrameRecord bc = frameRecord("BC", 2, {}, {ascii("BC")}, {});
    // frames in list order | capture | items
    const struct {
        FrameFileImage doc;
        Bytes capture;
        const char* items;
    } cases[] = {
        // A converted element holds hex digits only, so a control character there is no
        // doubled pair cut by the end: the frame fails on it.
        {documentOf({stxElement}), {STX, STX}, "unknown @0+1 began #0+1, incomplete #0 @1+1"},
        {documentOf({abElement, stxAlone}), {'A', 'B', STX}, "unknown @0+2 began #0+2, frame #1 @2+1"},
        // A frame that begins inside the one cut short ends the run: the bytes that fitted are
        // the run's.
        {documentOf({abc, bc}),
         {STX, 'A', 'B', 'C', 'X'},
         "unknown @0+2 began #0+2, frame #1 @2+2, unknown @4+1"},
        {documentOf({abc, bc}), {STX, 'A', 'B', 'X'}, "unknown @0+4 began #0+3"},
        // A run whose first byte starts no frame's prefix began as none.
        {documentOf({abc, bc}), {'B', 'X', STX, 'A', 'B', 'C', ETX}, "unknown @0+2, frame #0 @2+5"},
    };
    for (const auto& c : cases) {
        const FrameSet set(c.doc, Direction::receive);
        EXPECT_EQ(summary(decodeCapture(set, c.capture, {})), c.items);
        EXPECT_EQ(summary(fedByteByByte(set, c.capture)), c.items) << "fed byte by byte";
    }
}

// Frames that share a header and a long array with STX doubled, and differ in their last byte:
// each position of a run of STX tries them all, and the places of the array's elements are
// taken from those found at the positions before. A frame inside the run is found as it is
// found alone.
TEST(FrameDecoder, ALongRunOfTheControlCharacterAgainstFramesThatShareTheirSteps) {
    const Check stxDoubled{.controlChar = doubledControlChar(STX)};
    FrameFileImage doc = documentOf({});
    for (int k = 0; k < 4; ++k)
        doc.frames[k] = frameRecord("S" + std::to_string(k), 2, {STX}, {rawArray("RD1", 40)},
                                    {ETX, static_cast<std::uint8_t>('A' + k)}, stxDoubled);
    const FrameSet set(doc, Direction::receive);
    // Frame 2: STX, 40 elements 'x' but the tenth, which is STX (so doubled), ETX 'C': 44 bytes.
    Bytes frame2{STX};
    for (int k = 0; k < 40; ++k) frame2 = frame2 + (k == 9 ? Bytes{STX, STX} : Bytes{'x'});
    frame2 = frame2 + Bytes{ETX, 'C'};
    const Bytes capture = Bytes(300, STX) + frame2 + Bytes(100, STX);
    // The run of 300 began as frame 0: STX and 40 pairs fit, then ETX is not there (81 bytes).
    // Behind the frame the same holds at 344..362; from 363, STX and 40 pairs reach the end, and
    // the tail is cut by it.
    const char* items =
        "unknown @0+300 began #0+81, frame #2 @300+44, unknown @344+19 began #0+19, incomplete #0 @363+81";
    EXPECT_EQ(summary(decodeCapture(set, capture, {})), items);
    EXPECT_EQ(summary(fedByteByByte(set, capture)), items);
    Decoder d(set);
    for (std::size_t at = 0; at < capture.size(); at += 7)
        d.feed(std::span(capture).subspan(at, std::min<std::size_t>(7, capture.size() - at)));
    d.finish();
    EXPECT_EQ(summary(d.take()), items) << "fed 7 bytes at a time";
}

// The check over the places the walk found: a range that takes the byte right after the check's
// place, one that ends on the second digit of an ASCII check, and a frame whose last segment is
// a raw array ending exactly where the capture ends (whole, not incomplete).
TEST(FrameDecoder, RangesOverTheDecodedPlacesAndAnArrayAtTheEnd) {
    // frame | capture | items
    const struct {
        FrameRecord frame;
        Bytes capture;
        const char* items;
    } cases[] = {
        // H[1]~T[1] over STX "AB" [BCC] ETX: 41 + 42 + 03 = 86, the check's own place left out.
        {frameRecord("AFTER", 2, {STX}, {ascii("AB")}, {BCC, ETX},
                     Check{BccRule::sum1, BccDataType::hex, "H\x01T\x01"}),
         {STX, 'A', 'B', 0x86, ETX},
         "frame #0 @0+5 ok"},
        // H[4]~T[1] over STX 'A' ETX [BCC] CR: H[4] is the check's second digit, inside its place,
        // which counts as one entry: nothing is summed, 00.
        {frameRecord("DIGIT", 2, {STX}, {ascii("A")}, {ETX, BCC, 0x0D},
                     Check{BccRule::sum1, BccDataType::ascii, "H\x04T\x01"}),
         {STX, 'A', ETX, '0', '0', 0x0D},
         "frame #0 @0+6 ok"},
        {frameRecord("RAW", 2, {0x05}, {rawArray("RD1", 3)}, {}), {0x05, 'A', 'B', 'C'}, "frame #0 @0+4"},
    };
    for (const auto& c : cases) {
        const FrameSet set(documentOf({c.frame}), Direction::receive);
        EXPECT_EQ(summary(decodeCapture(set, c.capture, {})), c.items);
        EXPECT_EQ(summary(fedByteByByte(set, c.capture)), c.items) << "fed byte by byte";
    }
}

TEST(FrameDecoder, ArrivalTimesOfTheFirstAndLastByte) {
    const FrameSet set(scaleDocument(), Direction::receive);
    const Bytes capture = rx0 + Bytes{'Z'} + rx1;
    // Chunks at offsets 0, 5 and 10, arriving at 100, 120 and 135 ms.
    const std::vector<Arrival> arrivals{{0, 100}, {5, 120}, {10, 135}};
    const std::vector<Item> items = decodeCapture(set, capture, arrivals);
    ASSERT_EQ(summary(items), "frame #0 @0+9 ok, unknown @9+1, frame #1 @10+4");
    const std::pair<int, int> times[] = {{100, 120}, {120, 120}, {135, 135}};
    for (std::size_t k = 0; k < items.size(); ++k) {
        EXPECT_EQ(items[k].msFirst, times[k].first) << k;
        EXPECT_EQ(items[k].msLast, times[k].second) << k;
    }
    // Fed in the same chunks: the same times.
    Decoder d(set);
    d.feed(std::span(capture).first(5), 100);
    d.feed(std::span(capture).subspan(5, 5), 120);
    d.feed(std::span(capture).subspan(10), 135);
    d.finish();
    const std::vector<Item> fed = d.take();
    ASSERT_EQ(fed.size(), items.size());
    for (std::size_t k = 0; k < fed.size(); ++k) {
        EXPECT_EQ(fed[k].msFirst, items[k].msFirst) << k;
        EXPECT_EQ(fed[k].msLast, items[k].msLast) << k;
    }
    // Without times there are none.
    EXPECT_FALSE(decodeCapture(set, capture, {})[0].msFirst);
}

TEST(FrameDecoder, ItemsComeOutAsSoonAsTheyAreComplete) {
    const FrameSet set(scaleDocument(), Direction::receive);
    Decoder d(set);
    d.feed(std::span(rx1).first(3));
    EXPECT_TRUE(d.take().empty());
    d.feed(std::span(rx1).subspan(3));
    EXPECT_EQ(summary(d.take()), "frame #1 @0+4");
    // An unknown run is whole once a frame begins behind it.
    d.feed(Bytes{'x', 'y'});
    EXPECT_TRUE(d.take().empty());
    d.feed(rx1);
    EXPECT_EQ(summary(d.take()), "unknown @4+2, frame #1 @6+4");
    d.feed(Bytes{STX, 'S'});
    d.finish();
    EXPECT_EQ(summary(d.take()), "incomplete #1 @10+2");
}

TEST(FrameDecoder, LongUnknownRunsComeInPiecesAndManyFramesKeepTheirOffsets) {
    const FrameSet set(scaleDocument(), Direction::receive);
    // A run of 10,000 bytes that began as frame 0 (STX 'W' '1', then 'x' is no hex digit).
    Bytes capture{STX, 'W', '1'};
    capture.resize(10'000, 'x');
    for (int k = 0; k < 2'000; ++k) capture = capture + rx1;
    Decoder d(set);
    for (std::size_t at = 0; at < capture.size(); at += 700)
        d.feed(std::span(capture).subspan(at, std::min<std::size_t>(700, capture.size() - at)));
    d.finish();
    const std::vector<Item> items = d.take();
    ASSERT_EQ(items.size(), 2'003u);
    EXPECT_EQ(summary({items.begin(), items.begin() + 4}),
              "unknown @0+4096 began #0+3, unknown @4096+4096, unknown @8192+1808, frame #1 @10000+4");
    EXPECT_EQ(items[2'002].offset, 10'000u + 4 * 1'999);
    EXPECT_EQ(items[2'002].bytes, rx1);
    EXPECT_EQ(summary(decodeCapture(set, capture, {})), summary(items));
}

}  // namespace
}  // namespace vorn::frames
