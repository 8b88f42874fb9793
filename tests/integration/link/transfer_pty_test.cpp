// Block transfers and Run/Stop over a real pseudo-terminal, with vorn-sim as the module.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "document/frame_image.h"
#include "link/block_receive.h"
#include "link/block_send.h"
#include "link/comm_read.h"
#include "link/comm_write.h"
#include "link/connection.h"
#include "link/run_stop.h"
#include "resources/progress_dialog_ids.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test calls start itself, because vorn-sim's options and the need for a handshake differ
// from test to test. The peer is a separate process reached through a mapped COM1, so requests are
// read back from it and not from memory.
class TransferPty : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_SERIAL_LINE(); }
    // Starts vorn-sim with the options on COM1; with handshake, connects as Connect does,
    // otherwise only opens the line.
    void start(std::vector<std::string> options, bool handshake = true) {
        // Messages and queued answers from an earlier start are dropped, and the document begins
        // as a new one, so a test may call start twice and still index its messages from zero.
        ui::headless().reset();
        ASSERT_TRUE(allocateImages());
        applyNewDocument();
        copySavedToWork();
        peer = std::make_unique<testing::SimProcess>(std::move(options));
        testing::mapPorts({peer->path()});
        if (!handshake) {
            // Without the handshake, commId is set here directly, because connectCommand would
            // fail against a peer that answers wrongly or not at all.
            commId = comm::openComm("COM1", linkReceiveQueue, linkTransmitQueue);
            ASSERT_GE(commId, 0);
            return;
        }
        ASSERT_TRUE(connectCommand(owner.window));
        ASSERT_EQ(peer->requests(1).size(), 1u);  // the connect request
        ui::headless().messages.clear();
    }
    // TearDown also runs when SetUp skips the test, so peer may still be null here. The port
    // mapping goes first, while the line it names still exists.
    void TearDown() override {
        testing::restorePorts();
        peer.reset();
        freeImages();
    }

    testing_support::TempDir dir;  // frame.dwn goes here
    testing::Owner owner;
    std::unique_ptr<testing::SimProcess> peer;
};

// Three named frames with gaps between them (2, 7 and 40) are written and read back. Each uses a
// different segment position, so a segment that moved would be noticed.
TEST_F(TransferPty, WriteAllThenReadAllOverTheLine) {
    start({});
    workImage->basic.stationNo = 9;
    workImage->basic.serialSetting = 0x96;
    const struct {
        int k;
        const char* name;
        int segment;
    } frames[] = {{2, "POLL", 0}, {7, "REPLY", 5}, {40, "LAST", 7}};
    for (const auto& f : frames) {
        FrameRecord& r = workImage->frames[f.k];
        setFieldText(r.frameName, f.name);
        r.header[0] = 0x02;
        SegmentDef& s = r.segments[f.segment];
        s.segKind = 1;
        setFieldText(s.segData, f.name);
        s.segSize = static_cast<std::uint16_t>(std::strlen(f.name));
    }
    const LinkTarget target{2, Side::rs422, 3};
    // The channel is stopped before the writes, as the Write dialog does it. The false suppresses
    // the question, so this call adds nothing to the message count checked at the end.
    ASSERT_TRUE(stopChannel(owner.window, target, false));
    ASSERT_TRUE(transferBasicParams(owner.window, target));
    ASSERT_TRUE(transferFrameData(owner.window, target));
    // The copy is taken after both transfers, so it also holds whatever they fill in, and before
    // the document is cleared. What matches it later can then have come only from the module.
    const auto written = std::make_unique<FrameFileImage>(*workImage);

    applyNewDocument();
    copySavedToWork();
    ASSERT_TRUE(receiveBasicParams(owner.window, target));
    ASSERT_TRUE(receiveFrameData(owner.window, target));
    // The basic parameters are the 30 bytes that start two bytes into the image. The two bytes
    // before them are left out of the comparison.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const std::uint8_t*>(workImage) + 2,
                          reinterpret_cast<const std::uint8_t*>(written.get()) + 2, 30),
              0);
    // Frames come back packed from index 0 in their old order: 2, 7 and 40 become 0, 1 and 2.
    // Segments keep their position inside the frame, so "REPLY" is still in segment 5.
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(fieldText(workImage->frames[j].frameName), frames[j].name);
        const SegmentDef& s = workImage->frames[j].segments[frames[j].segment];
        EXPECT_EQ(s.segIndex, frames[j].segment);
        EXPECT_EQ(fieldText(s.segData), frames[j].name);
    }
    EXPECT_EQ(workImage->frames[3].frameName[0], '\0');
    EXPECT_EQ(testing::shownMessages().size(), 4u);  // the four "Completed."
}

TEST_F(TransferPty, CancelSendsTheAbortLetterAndNothingIsAwaited) {
    start({});
    ui::Window* progress = nullptr;
    // The pump callback needs the progress window, which does not exist until sendBlocks creates
    // it, so the dialog hook stores its address first.
    ui::headless().onDialog("WORKINGSTATE", [&](ui::Window& d) { progress = &d; });
    ui::headless().onPump(3, [&] { ui::user::click(*progress, progressdialog::cancelButton); });
    Bytes data(200, 0x33);
    // The length field does not count its own two bytes: 200 bytes of data give 198.
    workImage->basic.frameDataLength = 198;
    EXPECT_FALSE(sendBlocks(owner.window, 0, 22, data.data(), data.size()));
    const auto requests = peer->requests(3);
    // The 200 bytes would need four blocks. The click at pump 3 lets blocks 0 and 1 out, and the
    // abort takes the place of block 2. The connect request read in start is not among these
    // three.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1][2], '2');
    // Skipping STX, the ten characters are command "z*", slot 00, area 22, 11 for more to follow
    // and block number 02.
    EXPECT_EQ(std::string(requests[2].begin() + 1, requests[2].begin() + 11), "z*00221102");
    EXPECT_TRUE(ui::headless().messages.empty());
}

TEST_F(TransferPty, EmptySlotAndOfflineModule) {
    start({"--slots", "0-4"});
    EXPECT_FALSE(receiveBlocks(owner.window, 7, 11));
    // Slot 7 lies outside the simulated range 0-4, so the peer refuses the request.
    EXPECT_EQ(testing::shownMessages().back(),
              (std::pair<std::string, std::string>{"Invalid Slot Number!", "Response NAK"}));
    // The first process is ended before start creates another one with different options.
    peer.reset();
    start({"--mode-switch", "3"});
    EXPECT_FALSE(receiveBlocks(owner.window, 0, 22));
    // The answer is queued beforehand, because startChannel asks its question and waits inside the
    // call.
    ui::headless().answer(ui::idOk);
    startChannel(owner.window, LinkTarget{0, Side::rs232, 1});
    const auto shown = testing::shownMessages();
    ASSERT_EQ(shown.size(), 3u);
    // Entry 0 is the refused read and entry 2 the refused start. Entry 1, skipped here, is the
    // confirmation question.
    EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"NAK occured !!", "Response NAK"}));
    EXPECT_EQ(shown[2], (std::pair<std::string, std::string>{"Vorn is not in online mode!", "Response NAK"}));
}

TEST_F(TransferPty, WrongBccIsRefusedAndTheImageStays) {
    start({"--wrong-bcc"}, false);  // the connect answer would be refused too
    const auto before = std::make_unique<FrameFileImage>(*workImage);
    EXPECT_FALSE(receiveBlocks(owner.window, 0, 11));
    EXPECT_EQ(testing::shownMessages().back(),
              (std::pair<std::string, std::string>{"BCC is incorrect. ", "Communication Error"}));
    // The whole image is compared, so a partly stored answer would also fail the test.
    EXPECT_EQ(std::memcmp(workImage, before.get(), sizeof(FrameFileImage)), 0);
}

TEST_F(TransferPty, AStopWithoutAnswerPreventsTheWrite) {
    start({"--no-answer"}, false);
    // The clock is installed after start, so opening the line still runs on the normal one. The
    // timeout is then reached by stepped time and not by real waiting.
    testing::ManualClock clock;
    clock.step = 500;
    clock.install();
    // The false result is what tells a caller not to go on to the write.
    EXPECT_FALSE(stopChannel(owner.window, LinkTarget{0, Side::rs232, 1}, false));
    EXPECT_EQ(testing::shownMessages().back(),
              (std::pair<std::string, std::string>{"Time Out Error", "No Response"}));
}

}  // namespace
}  // namespace vorn
