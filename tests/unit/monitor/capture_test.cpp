// The capture: bytes stored and timed up to the buffer's end, the rows of a page, the contents of
// a saved capture, and the device-control text of the send monitor's port. The dialogs and the
// capture loops are covered by the scenarios (tests/scenarios/*monitor*.scn) and the
// pseudo-terminal tests.
#include "monitor/capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/capture_file.h"
#include "monitor/monitor_params.h"
#include "monitor/send_monitor.h"
#include "monitor/typed_rendering.h"
#include "support/time_zone.h"

namespace vorn {
namespace {

class MonitorCapture : public ::testing::Test {
protected:
    void SetUp() override {
        monitorState.reset();
        ASSERT_TRUE(allocateCaptureBuffer());
        clearCapture(1000);
    }
    void TearDown() override { monitorState.reset(); }
};

TEST_F(MonitorCapture, BytesPastTheBufferAreDroppedAndEveryChunkIsTimed) {
    std::vector<std::uint8_t> chunk(600'000, 0x5A);
    EXPECT_EQ(storeCaptured(chunk.data(), chunk.size(), 1005), 600'000u);
    EXPECT_EQ(storeCaptured(chunk.data(), chunk.size(), 1012), 400'000u);
    EXPECT_EQ(storeCaptured(chunk.data(), 1, 1013), 0u);
    EXPECT_EQ(monitorState.capturedCount, captureSize);
    const std::vector<CaptureChunk> expected{{5, 0, 600'000}, {12, 600'000, 400'000}};
    EXPECT_EQ(std::vector<CaptureChunk>(monitorState.chunks.begin(), monitorState.chunks.end()), expected);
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
              "00000000  02 41 ff 0d 30 31 " + std::string(42, ' ') + ".A..01\n");
    EXPECT_EQ(captureFileContents(monitorState, CaptureFormat::Times),
              "ms,offset,count,hex\n3,0,4,0241FF0D\n250,4,2,3031\n");
    // Reads of one millisecond are one chunk of the saved times.
    storeCaptured(second, 1, 1250);
    storeCaptured(first, 2, 1251);
    EXPECT_EQ(captureFileContents(monitorState, CaptureFormat::Times),
              "ms,offset,count,hex\n3,0,4,0241FF0D\n250,4,3,303130\n251,7,2,0241\n");
    // file name | format
    const std::pair<const char*, CaptureFormat> names[] = {
        {"a.bin", CaptureFormat::Binary},     {"a.TXT", CaptureFormat::TextDump},
        {"dir.csv/a", CaptureFormat::Binary}, {"a.csv", CaptureFormat::Times},
        {"a.dat", CaptureFormat::Binary},
    };
    for (const auto& [name, format] : names) EXPECT_EQ(captureFormatOf(name), format) << name;
}

TEST_F(MonitorCapture, TheTimesOfACaptureThatStartBeganCarryEachChunksClock) {
    const testing_support::TimeZone zone("XYZ-2");
    // Start at 2027-01-04 23:59:59.900 local time (21:59:59.900 UTC).
    monitorState.startClockMs = 1'799'099'999'900;
    const std::uint8_t bytes[] = {0x02, 0x41, 0x03};
    storeCaptured(bytes, 2, 1050);
    storeCaptured(bytes + 2, 1, 1100);
    EXPECT_EQ(captureFileContents(monitorState, CaptureFormat::Times),
              "ms,offset,count,hex,clock\n"
              "50,0,2,0241,2027-01-04 23:59:59.950\n"
              "100,2,1,03,2027-01-05 00:00:00.000\n");
    EXPECT_EQ(timesHeaderWithoutClock, "ms,offset,count,hex");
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
