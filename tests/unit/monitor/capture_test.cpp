// The pure parts of the monitors: typed forms, figures, paging bounds, the rows of a page, the
// poll request, the judgement of an answer, the device-control text of the send monitor's port
// and the contents of a saved capture. The dialogs and the capture loops are covered by the
// scenarios (tests/scenarios/*monitor*.scn) and the pseudo-terminal tests.
#include "monitor/capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/capture_file.h"
#include "monitor/monitor.h"

namespace vorn {
namespace {

TEST(MonitorTypedForm, HexAndAsciiRenderings) {
    // byte | hexadecimal rendering | ASCII rendering
    const struct {
        std::uint8_t byte;
        const char* hex;
        const char* ascii;
    } cases[] = {
        {0x00, "00 ", "nl "}, {0x02, "02 ", "sx "}, {0x0D, "0d ", "cr "},   {0x0A, "0a ", "lf "},
        {0x0F, "0f ", "s1 "}, {0x15, "15 ", "nk "}, {0x17, "17 ", "eb "},   {0x18, "18 ", "\x18 "},
        {0x41, "41 ", "A "},  {0x7E, "7e ", "~ "},  {0x9F, "9f ", "\x9F "}, {0xFE, "fe ", "\xFE "},
        {0xFF, "ff ", "ER "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typedForm(c.byte, false), c.hex) << int{c.byte};
        EXPECT_EQ(typedForm(c.byte, true), c.ascii) << int{c.byte};
    }
    const std::uint8_t row[] = {0x02, 0x41, 0xFF, 0x0D};
    EXPECT_EQ(rowText(row, 4, true), "sx A ER cr ");
    EXPECT_EQ(rowText(row, 4, false), "02 41 ff 0d ");
    EXPECT_EQ(std::string(rulerText(true)), "_______5_______10_______15_______20");
    EXPECT_EQ(std::string(rulerText(false)), "___________5___________10__________15__________20");
}

TEST(MonitorFigures, PageNumberPercentAndPagingBounds) {
    // pageStart | displayedCount | 720 | 712 | Next allowed | Previous allowed
    const struct {
        std::uint32_t pageStart, displayed;
        const char* page;
        const char* percent;
        bool next, previous;
    } cases[] = {
        {0, 0, "1", "0", false, false},
        {0, 399, "1", "0", false, false},
        {0, 400, "1", "0", true, false},
        {400, 800, "2", "0", true, true},
        {800, 1000, "3", "0", false, true},
        {9600, 10000, "25", "0", true, true},
        {10000, 10000, "26", "1", false, true},
        {290000, 290400, "726", "29", true, true},
        {400000, 400000, "1001", "40", false, true},
        {999600, 1000000, "2500", "99", true, true},
        {1000000, 1000000, "2501", "100", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pageNumberText(c.pageStart), c.page) << c.pageStart;
        EXPECT_EQ(bufferPercentText(c.pageStart), c.percent) << c.pageStart;
        EXPECT_EQ(nextPageAllowed(c.pageStart, c.displayed), c.next) << c.pageStart << " " << c.displayed;
        EXPECT_EQ(previousPageAllowed(c.pageStart), c.previous) << c.pageStart;
    }
}

class MonitorCapture : public ::testing::Test {
protected:
    void SetUp() override {
        resetMonitorState();
        ASSERT_TRUE(allocateCaptureBuffer());
        clearCapture(1000);
    }
    void TearDown() override { resetMonitorState(); }
};

TEST_F(MonitorCapture, BytesPastTheBufferAreDroppedAndEveryChunkIsTimed) {
    std::vector<std::uint8_t> chunk(600'000, 0x5A);
    EXPECT_EQ(storeCaptured(chunk.data(), chunk.size(), 1005), 600'000u);
    EXPECT_EQ(storeCaptured(chunk.data(), chunk.size(), 1012), 400'000u);
    EXPECT_EQ(storeCaptured(chunk.data(), 1, 1013), 0u);
    EXPECT_EQ(monitorState.capturedCount, captureSize);
    const std::vector<CaptureChunk> expected{{5, 0, 600'000}, {12, 600'000, 400'000}};
    EXPECT_EQ(monitorState.chunks, expected);
}

TEST_F(MonitorCapture, PageRowsStopAtWhatWasDisplayed) {
    std::vector<std::uint8_t> bytes(450);
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(k);
    storeCaptured(bytes.data(), bytes.size(), 1000);
    MonitorState& m = monitorState;
    m.asciiDisplay = false;
    m.displayedCount = 445;
    m.pageStart = 400;
    const std::vector<std::string> rows = pageRows(m);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "90 91 92 93 94 95 96 97 98 99 9a 9b 9c 9d 9e 9f a0 a1 a2 a3 ");
    EXPECT_EQ(rows[2], "b8 b9 ba bb bc ");
    m.pageStart = 0;
    EXPECT_EQ(pageRows(m).size(), 20u);
    m.pageStart = 800;
    EXPECT_TRUE(pageRows(m).empty());
}

TEST_F(MonitorCapture, SavedContentsInTheThreeFormats) {
    const std::uint8_t first[] = {0x02, 0x41, 0xFF, 0x0D};
    const std::uint8_t second[] = {0x30, 0x31};
    storeCaptured(first, 4, 1003);
    storeCaptured(second, 2, 1250);
    EXPECT_EQ(captureFileContents(monitorState, CaptureFormat::Binary),
              std::string("\x02\x41\xFF\x0D\x30\x31", 6));
    EXPECT_EQ(captureFileContents(monitorState, CaptureFormat::TextDump),
              "00000000  02 41 ff 0d 30 31 " + std::string(42, ' ') + "sx A ER cr 0 1 \n");
    EXPECT_EQ(captureFileContents(monitorState, CaptureFormat::Times),
              "ms,offset,count,hex\n3,0,4,0241FF0D\n250,4,2,3031\n");
    // file name | format
    const std::pair<const char*, CaptureFormat> names[] = {
        {"a.bin", CaptureFormat::Binary},     {"a.TXT", CaptureFormat::TextDump},
        {"dir.csv/a", CaptureFormat::Binary}, {"a.csv", CaptureFormat::Times},
        {"a.dat", CaptureFormat::Binary},
    };
    for (const auto& [name, format] : names) EXPECT_EQ(captureFormatOf(name), format) << name;
}

TEST(MonitorPoll, RequestBytes) {
    // slot | channel | sequence | the request as it goes on the line
    const struct {
        int slot;
        Side side;
        int sequence;
        const char* body;
        const char* check;
    } cases[] = {
        // 'z' '4' slot(2) area(2) sequence(2) "3C"; check = sum of those ten characters
        {0, Side::rs232, 0,
         "z4005500"
         "3C",
         "4E"},
        {3, Side::rs422, 0x0A,
         "z403660A"
         "3C",
         "64"},
        {9, Side::rs232, 99,
         "z4095563"
         "3C",
         "60"},
        {10, Side::rs232, 1,
         "z4105501"
         "3C",
         "50"},
        {11, Side::rs422, 0x63,
         "z4116663"
         "3C",
         "5B"},
    };
    for (const auto& c : cases) {
        const std::string body = monitorPollBody(c.slot, c.side, c.sequence);
        EXPECT_EQ(body, c.body) << c.slot;
        std::vector<std::uint8_t> expected{STX};
        expected.insert(expected.end(), body.begin(), body.end());
        expected.insert(expected.end(),
                        {static_cast<std::uint8_t>(c.check[0]), static_cast<std::uint8_t>(c.check[1]), ETX});
        EXPECT_EQ(framedRequest(body), expected) << c.slot;
    }
}

ResponseBuffer answerOf(std::uint8_t lead, const std::string& chars, bool eot = true) {
    ResponseBuffer r(ResponseBuffer::blockCapacity);
    r.take(lead);
    for (char c : chars) r.take(static_cast<std::uint8_t>(c));
    if (eot) r.take(EOT);
    return r;
}

TEST(MonitorPoll, AnswersAreJudged) {
    using K = PollOutcome::Kind;
    // lead | characters up to EOT | outcome | message | caption | data bytes | more flag 0
    const struct {
        std::uint8_t lead;
        std::string chars;
        K kind;
        const char* message;
        const char* caption;
        std::vector<std::uint8_t> data;
        bool last;
    } cases[] = {
        // ACK, 'z', more "00", sequence "05", n "02", 41 FF, check of "z00050241FF" = 0x92
        {ACK, "z00050241FF92", K::Data, nullptr, nullptr, {0x41, 0xFF}, true},
        // more "11", n in lower case "0a" is 10: ten bytes 00..09
        {ACK,
         "z11000a00010203040506070809"
         "BA",
         K::Data,
         nullptr,
         nullptr,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         false},
        {ACK,
         "z000100"
         "9B",
         K::Data,
         nullptr,
         nullptr,
         {},
         true},
        {ACK, "z00050241FF93", K::Stop, "BCC Error", "Response : ACK", {}, false},  // check off by one
        {ACK, "z000503414243", K::Stop, "EOT is not recieved.", "Response : ACK", {}, false},  // n 3, 2 sent
        {ACK, "z000501414243", K::Stop, "EOT is not recieved.", "Response : ACK", {}, false},  // n 1, 2 sent
        {NAK, "0161", K::Stop, " Error : 0x01 ", "Response : NAK", {}, false},
        {NAK, "0262", K::PollAgain, nullptr, nullptr, {}, false},
        {NAK, "0363", K::PollAgain, nullptr, nullptr, {}, false},
        {NAK, "4A75", K::PollAgain, nullptr, nullptr, {}, false},
        {NAK, "4B76", K::Stop, "NAK is recived.", "Response : NAK", {}, false},
        {NAK, "4B77", K::Stop, "BCC Error", "Response : NAK", {}, false},
        {NAK, "4B7600", K::Stop, "EOT is not recieved.", "Response : NAK", {}, false},
        {0xFF, "1355", K::PollAgain, nullptr, nullptr, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chars);
        const PollOutcome o = judgeMonitorAnswer(answerOf(c.lead, c.chars));
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_STREQ(o.message, c.message);
        EXPECT_STREQ(o.caption, c.caption);
        EXPECT_EQ(
            std::vector<std::uint8_t>(o.data.begin(), o.data.begin() + static_cast<std::ptrdiff_t>(o.count)),
            c.data);
        EXPECT_EQ(o.lastOfModule, c.last);
    }
}

TEST(MonitorPoll, AnAnswerLongerThanTheBufferStoresNothing) {
    // n "3D" (61) would need 133 bytes: the buffer keeps 131 and the EOT is not among them.
    std::string chars = "z00003D";
    for (int k = 0; k < 61; ++k) chars += "41";
    chars += "00";
    const ResponseBuffer r = answerOf(ACK, chars);
    EXPECT_EQ(r.count, ResponseBuffer::blockCapacity);
    const PollOutcome o = judgeMonitorAnswer(r);
    EXPECT_EQ(o.kind, PollOutcome::Stop);
    EXPECT_EQ(o.count, 0u);
    EXPECT_STREQ(o.message, "EOT is not recieved.");
}

TEST(SendMonitorPort, DeviceControlText) {
    // COM index | baud, stop, parity, data indexes | the text
    const struct {
        int port;
        MonitorLineParams line;
        const char* text;
    } cases[] = {
        {0, {2, 0, 0, 1}, "COM1:4800,n,8,1"},  // 38,400 baud: the text carries 4800
        {1, {1, 1, 2, 0}, "COM2:19200,o,7,2"},
        {2, {0, 0, 1, 1}, "COM3:9600,e,8,1"},
        {3, {2, 1, 1, 0}, "COM4:4800,e,7,2"},
    };
    for (const auto& c : cases) EXPECT_EQ(sendMonitorDeviceControl(c.port, c.line), c.text);
}

}  // namespace
}  // namespace vorn
