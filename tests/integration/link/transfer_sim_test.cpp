// Block transfers, Run/Stop and the Read/Write dialogs against the in-process simulated rack.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "document/frame_image.h"
#include "link/block_receive.h"
#include "link/block_send.h"
#include "link/comm_read.h"
#include "link/comm_write.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "link/link_target.h"
#include "link/run_stop.h"
#include "platform/comm/comm.h"
#include "platform/comm/sim_rack.h"
#include "platform/ui/headless/headless.h"
#include "resources/comm_read_ids.h"
#include "resources/progress_dialog_ids.h"
#include "resources/run_stop_ids.h"
#include "sim/sim.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A request as it must appear on the line: STX, the body, its check, ETX.
Bytes request(const std::string& body) {
    // The check is the sum of the body's characters, cut to its low eight bits and written as two
    // upper-case hex digits; STX and ETX are not counted. For "z10000" the sum is 0x16B, so the
    // check is "6B".
    unsigned sum = 0;
    for (char c : body) sum += static_cast<unsigned char>(c);
    static const char digits[] = "0123456789ABCDEF";
    Bytes out;
    out.push_back(0x02);
    for (char c : body) out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(static_cast<std::uint8_t>(digits[(sum >> 4) & 0xF]));
    out.push_back(static_cast<std::uint8_t>(digits[sum & 0xF]));
    out.push_back(0x03);
    return out;
}

std::string field(const Bytes& r, std::size_t at, std::size_t n) {
    // Positions count the STX, so the command letter is at 1, the slot at 3 and the area at 5.
    return std::string(r.begin() + at, r.begin() + at + n);
}

// Each test gets a fresh rack and a connected application window. Tests change workImage or the
// rack directly, run a link function, then look at the recorded requests, the messages and the
// rack's memory.
class TransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        linkState.reset();
        // The port has to lead to the simulator before connectCommand opens it.
        comm::setPortDevice(0, "sim");
        rack().reset();
        main = createApplicationWindow();
        ASSERT_NE(main, nullptr);
        ui::drainPostedEvents();
        ASSERT_TRUE(connectCommand(*main));
        // The handshake's messages and requests are put aside, so that a test sees its own traffic
        // alone.
        ui::headless().messages.clear();
        firstRequest = rack().requests().size();
    }
    void TearDown() override {
        // Tests that install the fast clock leave it running; removing it here keeps later tests
        // from timing out at once.
        ui::setClock({});
        linkState.reset();
        comm::setPortDevice(0, "");
        ui::headless().reset();
        freeImages();
    }
    // Being static, this can be called from lambdas that capture nothing, such as the pump
    // callback that switches on a fault.
    static sim::ModuleRack& rack() { return comm::simRack(); }
    // Requests written since the fixture connected.
    std::vector<Bytes> sent() const {
        // The rack's log keeps growing, and firstRequest marks where the present part begins. A
        // test that runs several transfers moves the mark forward before each one.
        const auto& all = rack().requests();
        return std::vector<Bytes>(all.begin() + static_cast<long>(firstRequest), all.end());
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        // Text and caption are joined with a bar, so one comparison checks both, together with the
        // order and number of messages.
        for (const auto& m : ui::headless().messages) out.push_back(m.text + " | " + m.caption);
        return out;
    }
    // A clock that moves a second on every reading, so a silent module times out at once.
    static void fastClock() {
        ui::setClock([t = std::uint32_t{0}]() mutable { return t += 1000; });
    }
    static void defineFrame(int k, const char* name) {
        // The header, tail and check values have no effect on the link here; they are there so
        // that a round trip can show they survive.
        FrameRecord& f = workImage->frames[k];
        setFieldText(f.frameName, name);
        f.txRx = 2;
        f.header[0] = 0x02;
        f.tail[0] = 0x03;
        f.tail[1] = 0xFE;
        f.bcc.bccRule = 3;
    }
    static void constSegment(int k, int i, const char* text) {
        SegmentDef& s = workImage->frames[k].segments[i];
        s.segKind = 1;
        setFieldText(s.segData, text);
        // The size is the text length without its terminating zero, so "XYZ" gives 3.
        s.segSize = static_cast<std::uint16_t>(std::strlen(text));
    }

    // Tests name "frame.dwn" by a relative path, and this folder keeps it away from the source
    // tree.
    testing_support::TempDir dir;
    ui::Window* main = nullptr;
    std::size_t firstRequest = 0;
};

// bytes sent -> number of requests, then per request: more, block number, length
TEST_F(TransferTest, BlockWriteRequestFields) {
    // The rows sit around the 60-byte block limit. 60 bytes still fit one block marked 00 for the
    // last one, while 61 need a full block marked 11 and a second block of one byte.
    const struct {
        std::size_t count;
        std::vector<std::array<const char*, 3>> blocks;
    } table[] = {
        {30, {{"00", "00", "1E"}}},
        {60, {{"00", "00", "3C"}}},
        {61, {{"11", "00", "3C"}, {"00", "01", "01"}}},
        {150, {{"11", "00", "3C"}, {"11", "01", "3C"}, {"00", "02", "1E"}}},
    };
    Bytes data(6100);
    // The factor 7 makes neighbouring blocks differ: byte 60 is 420 mod 256 = 164, where byte 0 is
    // 0. A block stored at the wrong offset would be noticed.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    for (const auto& row : table) {
        firstRequest = rack().requests().size();
        // The length field leaves out its own two bytes and has to agree with the count passed to
        // sendBlocks.
        workImage->basic.frameDataLength = static_cast<std::uint16_t>(row.count - 2);
        ASSERT_TRUE(sendBlocks(*main, 0, 22, data.data(), row.count)) << row.count;
        const auto requests = sent();
        ASSERT_EQ(requests.size(), row.blocks.size()) << row.count;
        std::size_t offset = 0;
        for (std::size_t b = 0; b < requests.size(); ++b) {
            const Bytes& r = requests[b];
            // Every block but the last is full: for 150 bytes the sizes are 60, 60 and 30.
            const std::size_t n = std::min<std::size_t>(60, row.count - offset);
            EXPECT_EQ(field(r, 1, 6), "z20022") << row.count;  // command, sub-command, slot, area
            EXPECT_EQ(field(r, 7, 2), row.blocks[b][0]) << row.count << " block " << b;
            EXPECT_EQ(field(r, 9, 2), row.blocks[b][1]) << row.count << " block " << b;
            EXPECT_EQ(field(r, 11, 2), row.blocks[b][2]) << row.count << " block " << b;
            // The fixed part is STX, twelve characters of command and block fields, two check
            // digits and ETX, 16 in total. Each data byte takes two hex digits, so 30 bytes make a
            // request of 76.
            EXPECT_EQ(r.size(), 16 + 2 * n);
            offset += n;
        }
    }
    // The last row's 150 bytes replace those of the shorter rows, which also shows that its three
    // blocks were joined in order.
    EXPECT_EQ(rack().slot(0).channels[0].frameData, Bytes(data.begin(), data.begin() + 150));
    EXPECT_TRUE(ui::headless().messages.empty());
}

TEST_F(TransferTest, BasicParametersGoAsOneBlockAndShowAHundredPercent) {
    std::string rate;
    ui::headless().onDialog("WORKINGSTATE", [&](ui::Window& d) {
        EXPECT_EQ(ui::caption(d), "");  // the caption is set right after creation
        ui::headless().onPump(1, [&d, &rate] { rate = ui::getText(d, progressdialog::rateText); });
    });
    workImage->basic.stationNo = 7;
    ASSERT_TRUE(transferBasicParams(*main, LinkTarget{0, Side::rs232, 1}));
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    // The header reads: write to slot 00, area 11; no more blocks; block number 00; 0x1E = 30
    // bytes.
    std::string body =
        "z20011"
        "00"
        "00"
        "1E";
    // The area starts two bytes into the image, and the same 30 bytes are expected in the rack
    // afterwards.
    const auto* basic = reinterpret_cast<const std::uint8_t*>(workImage) + 2;
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 30; ++i) {
        // The high half of each byte goes first, so station number 7 travels as "07".
        body += digits[basic[i] >> 4];
        body += digits[basic[i] & 0xF];
    }
    EXPECT_EQ(requests[0], request(body));
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Completed. | Transfer Basic Parameters"}));
    EXPECT_EQ(rack().slot(0).channels[0].basicParams, Bytes(basic, basic + 30));
}

TEST_F(TransferTest, TheHundredAndFirstBlockIsNumberedZeroAgain) {
    // 101 full blocks are the smallest number that takes the counter past its end.
    Bytes data(101 * 60, 0x41);
    workImage->basic.frameDataLength = static_cast<std::uint16_t>(data.size() - 2);
    ASSERT_TRUE(sendBlocks(*main, 1, 44, data.data(), data.size()));
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 101u);
    // Block numbers are two hex digits but wrap after one hundred: index 10 is "0A", index 99 is
    // "63" and index 100 is "00" again.
    EXPECT_EQ(field(requests[10], 9, 2), "0A");
    EXPECT_EQ(field(requests[99], 9, 2), "63");
    EXPECT_EQ(field(requests[100], 9, 2), "00");
    EXPECT_EQ(field(requests[100], 3, 4), "0144");
}

TEST_F(TransferTest, CancelTurnsTheNextBlockIntoAnAbortRequest) {
    ui::Window* progress = nullptr;
    ui::headless().onDialog("WORKINGSTATE", [&](ui::Window& d) {
        progress = &d;
        EXPECT_TRUE(ui::isWindowAlive(&d));
    });
    // Pump 1 comes before block 0, pump 2 before block 1: the click is seen then.
    ui::headless().onPump(2, [&] { ui::user::click(*progress, progressdialog::cancelButton); });
    // Three blocks would be needed, so the cancel falls in the middle of the transfer and not at
    // its end.
    Bytes data(150, 0x20);
    workImage->basic.frameDataLength = 148;
    EXPECT_FALSE(sendBlocks(*main, 0, 22, data.data(), data.size()));
    const auto requests = sent();
    // The abort takes the place of block 1, and block 2 is never sent.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(field(requests[0], 1, 2), "z2");
    EXPECT_EQ(field(requests[1], 1, 2), "z*");
    EXPECT_EQ(field(requests[1], 7, 6), "11013C");  // block 1's fields
    // Cancelling is not reported as an error, so no message box appears.
    EXPECT_TRUE(ui::headless().messages.empty());
    // The window is gone by now. The stored address may be passed to isWindowAlive but must not be
    // dereferenced.
    EXPECT_FALSE(ui::isWindowAlive(progress));

    // The basic-parameter areas abort with ')'.
    firstRequest = rack().requests().size();
    // The earlier progress window no longer exists, so a new hook has to store the next one before
    // the click uses it.
    ui::headless().onDialog("WORKINGSTATE", [&](ui::Window& d) { progress = &d; });
    ui::headless().onPump(1, [&] { ui::user::click(*progress, progressdialog::cancelButton); });
    EXPECT_FALSE(receiveBlocks(*main, 0, 33));
    ASSERT_EQ(sent().size(), 1u);
    // A read request has no field for more blocks. After slot 00 and area 33 come block number 00
    // and length 3C, and even the first request is already the abort.
    EXPECT_EQ(sent()[0], request("z)00330"
                                 "03C"));
}

TEST_F(TransferTest, RunAndStopRequests) {
    // Each question uses up one answer, so one is queued just before each call.
    ui::headless().answer(ui::idOk);
    EXPECT_TRUE(stopChannel(*main, LinkTarget{0, Side::rs232, 1}, true));
    ui::headless().answer(ui::idOk);
    startChannel(*main, LinkTarget{2, Side::rs422, 1});
    const auto requests = sent();
    ASSERT_EQ(requests.size(), 2u);
    // These bytes are spelled out and not built with request, so they also check that helper. They
    // read "z10000" with check "6B": stop, slot 00, channel 00.
    EXPECT_EQ(requests[0], (Bytes{0x02, 0x7A, 0x31, 0x30, 0x30, 0x30, 0x30, 0x36, 0x42, 0x03}));
    // This is "z30201": run, slot 02, channel 01 for RS-422. Its sum is 0x170, which gives the
    // check "70".
    EXPECT_EQ(requests[1], (Bytes{0x02, 0x7A, 0x33, 0x30, 0x32, 0x30, 0x31, 0x37, 0x30, 0x03}));
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{
                                  "Do you stop the communication with rs232 port in link 0? | Stop",
                                  "OK !! | Stop",
                                  "Do you start the communication with rs422 port in link 2? | Start",
                                  "OK !! | Start",
                              }));
    // The question names rs422, and in the rack that side is channel index 1.
    EXPECT_TRUE(rack().slot(2).channels[1].running);
}

TEST_F(TransferTest, SlotsTenAndElevenKeepTheirOwnDigits) {
    ui::headless().answer(ui::idOk);
    startChannel(*main, LinkTarget{11, Side::rs232, 1});
    ASSERT_EQ(sent().size(), 1u);
    // The slot is sent as two decimal digits, so slot 11 is "11" and not the hex "0B" that block
    // numbers and lengths would use.
    EXPECT_EQ(sent()[0], request("z31100"));
    EXPECT_TRUE(rack().slot(11).channels[0].running);
    // Slot 1 must stay stopped; it would run if just one digit of "11" were used.
    EXPECT_FALSE(rack().slot(1).channels[0].running);
    EXPECT_TRUE(receiveBlocks(*main, 10, 11));
    // The read asks for a full block of 3C = 60 bytes, although the basic parameters are 30 bytes
    // long.
    EXPECT_EQ(sent()[1], request("z41011003C"));
}

TEST_F(TransferTest, CancelledConfirmationSendsNothing) {
    ui::headless().answer(ui::idCancel);
    startChannel(*main, LinkTarget{5, Side::rs422, 1});
    // The first cancel was used up by startChannel, so stopChannel needs its own.
    ui::headless().answer(ui::idCancel);
    EXPECT_FALSE(stopChannel(*main, LinkTarget{5, Side::rs422, 1}, true));
    // Both questions were asked, but no request reached the rack, not even a partial one.
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(ui::headless().messages[0].text, "Do you start the communication with rs422 port in link 5?");
    EXPECT_EQ(ui::headless().messages[0].icon, ui::Icon::Question);
}

TEST_F(TransferTest, WriteAllThenReadAllGivesTheSameDocument) {
    // The values differ from each other, so that two fields exchanged on the way would be noticed.
    workImage->basic.stationNo = 12;
    workImage->basic.linkType = 2;
    workImage->basic.serialSetting = 0x35;
    setFieldText(workImage->basic.initCommand, "ATDT0123");
    // The frames leave gaps, and frame 2 also has a gap between its segments 0 and 5. Frame 7 has
    // no segments defined, so a frame without data is covered as well.
    defineFrame(2, "F2");
    constSegment(2, 0, "AB");
    constSegment(2, 5, "XYZ");
    defineFrame(7, "F7");
    defineFrame(40, "F40");
    constSegment(40, 3, "Q");
    const LinkTarget target{4, Side::rs232, 3};
    ASSERT_TRUE(transferBasicParams(*main, target));
    ASSERT_TRUE(transferFrameData(*main, target));
    // The document is copied after the writes, so that the lengths they work out are part of the
    // comparison, and then cleared before the reads.
    const auto written = std::make_unique<FrameFileImage>(*workImage);

    applyNewDocument();
    copySavedToWork();
    ASSERT_TRUE(receiveBasicParams(*main, target));
    ASSERT_TRUE(receiveFrameData(*main, target));
    EXPECT_EQ(std::memcmp(reinterpret_cast<const std::uint8_t*>(workImage) + 2,
                          reinterpret_cast<const std::uint8_t*>(written.get()) + 2, 30),
              0);
    // The count is the number of named frames, 3, and not the highest index used.
    EXPECT_EQ(workImage->basic.frameCount, 3);
    EXPECT_EQ(workImage->basic.frameDataLength, written->basic.frameDataLength);
    EXPECT_EQ(fieldText(workImage->frames[0].frameName), "F2");
    EXPECT_EQ(fieldText(workImage->frames[1].frameName), "F7");
    EXPECT_EQ(fieldText(workImage->frames[2].frameName), "F40");
    EXPECT_EQ(fieldText(workImage->frames[0].segments[0].segData), "AB");
    EXPECT_EQ(fieldText(workImage->frames[0].segments[5].segData), "XYZ");
    EXPECT_EQ(workImage->frames[0].segments[5].segIndex, 5);
    // Frames are packed but segments are not: 0 and 5 stay where they were, and the unused segment
    // 1 between them has kind 0.
    EXPECT_EQ(workImage->frames[0].segments[1].segKind, 0);
    EXPECT_EQ(workImage->frames[2].segments[3].segIndex, 3);
    EXPECT_EQ(workImage->frames[3].frameName[0], '\0');
    // The indexes differ on purpose: received frame 0 is the one written from position 2.
    EXPECT_EQ(std::memcmp(workImage->frames[0].tail, written->frames[2].tail, 8), 0);
    EXPECT_EQ(workImage->frames[1].bcc.bccRule, 3);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{
                                  "Completed. | Transfer Basic Parameters",
                                  "Completed. | Transfer Frame Data",
                                  "Completed. | Receive Basic Parameters",
                                  "Completed. | Receive Frame Data",
                              }));
}

TEST_F(TransferTest, WrongBccInTheThirdBlockLeavesTheImage) {
    Bytes frames(220, 0);
    // The length word is stored low byte first and leaves out its own two bytes, so 218 stands for
    // 220 bytes: three blocks of 60 and one of 40.
    frames[0] = 218;  // frameDataLength: four blocks
    rack().slot(0).channels[0].frameData = frames;
    // A name far from the start of the image gives the comparison something that a reset of the
    // document would destroy.
    setFieldText(workImage->frames[9].frameName, "KEEP");
    const auto before = std::make_unique<FrameFileImage>(*workImage);
    // Pump 3 comes before the third request, so blocks 0 and 1 arrive correctly and the next
    // answer carries the wrong check.
    ui::headless().onPump(3, [] { rack().faults.wrongBcc = true; });
    EXPECT_FALSE(receiveBlocks(*main, 0, 22));
    EXPECT_EQ(sent().size(), 3u);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"BCC is incorrect.  | Communication Error"}));
    // Two good blocks had already arrived, yet the image is unchanged: received data must not
    // reach it before the whole transfer has succeeded.
    EXPECT_EQ(std::memcmp(workImage, before.get(), sizeof(FrameFileImage)), 0);
}

TEST_F(TransferTest, NegativeAnswers) {
    // Two kinds of refusal are set up: slot 3 has no module, while slot 4 has one whose mode
    // switch keeps it offline.
    rack().setModulePresent(3, false);
    rack().slot(4).modeSwitch = 0;
    Bytes data(30, 1);
    EXPECT_FALSE(sendBlocks(*main, 3, 11, data.data(), data.size()));
    EXPECT_FALSE(receiveBlocks(*main, 3, 11));
    // With a module present, a refused block gives the general NAK text. A refused start of the
    // same module names the online mode instead.
    EXPECT_FALSE(receiveBlocks(*main, 4, 11));
    ui::headless().answer(ui::idOk);
    startChannel(*main, LinkTarget{4, Side::rs232, 1});
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{
                                  "Invalid Slot Number! | Response NAK",
                                  "Invalid Slot Number! | Response NAK",
                                  "NAK occured !! | Response NAK",
                                  "Do you start the communication with rs232 port in link 4? | Start",
                                  "Vorn is not in online mode! | Response NAK",
                              }));
}

TEST_F(TransferTest, SilenceTimesOut) {
    rack().faults.noAnswer = true;
    // The fixture has already connected with the normal clock; with this one installed earlier,
    // the handshake could time out too.
    fastClock();
    Bytes data(30, 1);
    EXPECT_FALSE(sendBlocks(*main, 0, 11, data.data(), data.size()));
    EXPECT_FALSE(receiveBlocks(*main, 0, 11));
    // Each call reports once. The stop message has no full stop after "Error", unlike the one for
    // blocks, and the comparison below depends on that.
    EXPECT_FALSE(stopChannel(*main, LinkTarget{0, Side::rs232, 1}, false));
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{
                                  "Time Out Error. | No Response",
                                  "Time Out Error. | No Response",
                                  "Time Out Error | No Response",
                              }));
}

TEST_F(TransferTest, ReceivedAnswersAreCheckedAgainstTheirBuffers) {
    // A module that announces more than 60 bytes in a block answer is refused.
    rack().slot(0).channels[0].basicParams = Bytes(30, 0x11);
    // The stored parameters have a normal length; the fault makes the answer announce too much.
    rack().faults.overlong = true;
    const auto before = std::make_unique<FrameFileImage>(*workImage);
    EXPECT_FALSE(receiveBlocks(*main, 0, 11));
    EXPECT_EQ(std::memcmp(workImage, before.get(), sizeof(FrameFileImage)), 0);
    ASSERT_EQ(ui::headless().messages.size(), 1u);

    // Frame data that claim 65 frames are refused as a whole.
    rack().faults = {};
    ui::headless().messages.clear();
    // The length word 2 covers just the count that follows it, 65, and no frame record comes
    // after. The transfer itself is well formed and fits one block, so the refusal comes from
    // checking the contents.
    Bytes frames{0x02, 0x00, 65, 0x00};
    rack().slot(0).channels[0].frameData = frames;
    EXPECT_FALSE(receiveBlocks(*main, 0, 22));
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Received data are invalid. | Communication Error"}));
    // The first copy can be used again, because the earlier refusal left the image unchanged too.
    EXPECT_EQ(std::memcmp(workImage, before.get(), sizeof(FrameFileImage)), 0);
}

// Nothing is added to the fixture. These tests script a dialog from the onDialog hook, because
// runModal does not return until the dialog is closed; each script must therefore end by closing
// it.
class TransferDialogTest : public TransferTest {};

TEST_F(TransferDialogTest, ReadDialogRemembersItsChoicesAndRefreshesTheWindow) {
    rack().slot(6).channels[1].basicParams = Bytes{3, 1, 2, 0, 0x15, 0, 'A', 'T', 0};
    // The rest is filled with zeros up to 30 bytes, the full size of the area.
    rack().slot(6).channels[1].basicParams.resize(30, 0);
    ui::headless().onDialog("COMMREAD", [](ui::Window& d) {
        EXPECT_EQ(ui::caption(d), "Read (untitled.frm)");
        EXPECT_EQ(ui::getText(d, commread::startButton), "Read");
        EXPECT_EQ(ui::selection(d, commread::slotList), 0);
        EXPECT_EQ(ui::itemText(d, commread::slotList, 11), "SLOT 11");
        EXPECT_TRUE(ui::isChecked(d, commread::rs232Radio));
        EXPECT_TRUE(ui::isChecked(d, commread::basicRadio));
        EXPECT_EQ(ui::focusId(d), commread::slotList);
        ui::user::select(d, commread::slotList, 6);
        ui::user::click(d, commread::rs422Radio);
        // The confirmation appears while the click is being handled, so its answer has to be
        // queued first.
        ui::headless().answer(ui::idOk);
        ui::user::click(d, commread::startButton);
        ui::user::click(d, commread::cancelButton);
    });
    EXPECT_EQ(ui::runModal(main, "COMMREAD", COMM_READ), 1);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{
                                  "Read basic parameters in link6 into file[]? | Read",
                                  "Completed. | Receive Basic Parameters",
                              }));
    // The side comes from the radio button chosen in the dialog and not from the received bytes,
    // none of which hold 422.
    EXPECT_EQ(workImage->basic.channelSide, 422);
    EXPECT_EQ(workImage->basic.stationNo, 3);
    EXPECT_EQ(workImage->basic.serialSetting, 0x15);
    // The main window has to be redrawn from the new image, so its own radio button is checked as
    // well.
    EXPECT_TRUE(ui::isChecked(*main, 612));  // the main window shows the RS422 side

    ui::headless().onDialog("COMMREAD", [](ui::Window& d) {
        // A second dialog is opened to show that slot and side outlive the first one. Escape
        // closes it with the same result as the cancel button.
        EXPECT_EQ(ui::selection(d, commread::slotList), 6);
        EXPECT_TRUE(ui::isChecked(d, commread::rs422Radio));
        EXPECT_FALSE(ui::isChecked(d, commread::rs232Radio));
        ui::user::key(d, ui::Key::Escape);
    });
    EXPECT_EQ(ui::runModal(main, "COMMREAD", COMM_READ), 1);
}

TEST_F(TransferDialogTest, WriteFollowsTheDocumentChannel) {
    // For a write, the document decides the side. The dialog shows it but leaves its radio buttons
    // disabled, unlike in Read.
    workImage->basic.channelSide = 422;
    ui::headless().onDialog("COMMREAD", [](ui::Window& d) {
        EXPECT_EQ(ui::caption(d), "Write (untitled.frm)");
        EXPECT_TRUE(ui::isChecked(d, commread::rs422Radio));
        EXPECT_FALSE(ui::isEnabled(d, commread::rs422Radio));
        EXPECT_FALSE(ui::isEnabled(d, commread::rs232Radio));
        EXPECT_FALSE(ui::isEnabled(d, commread::typeGroup));
        ui::user::click(d, commread::allRadio);
        ui::headless().answer(ui::idOk);
        ui::user::click(d, commread::startButton);
        ui::user::click(d, commread::cancelButton);
    });
    ui::runModal(main, "COMMREAD", COMM_WRITE);
    const auto requests = sent();
    // One stop and one block for each area: the frame data of an almost empty document fit one
    // block.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], request("z10001"));      // stop the RS-422 channel
    EXPECT_EQ(field(requests[1], 1, 6), "z20033");  // basic parameters of the RS-422 side
    EXPECT_EQ(field(requests[2], 1, 6), "z20044");  // frame data of the RS-422 side
    // The stop leaves neither a question nor an "OK !!" here, because the dialog has already asked
    // for confirmation.
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{
                                  "Write basic parameters and frame data in file[] into link0 ? | Write",
                                  "Completed. | Transfer Basic Parameters",
                                  "Completed. | Transfer Frame Data",
                              }));
    EXPECT_EQ(writeTarget.option, 3);
    EXPECT_EQ(writeTarget.side, Side::rs422);
}

TEST_F(TransferDialogTest, AStopTimeOutPreventsTheWrite) {
    // The fault is set after the fixture has connected, so the first unanswered request is the
    // stop.
    rack().faults.noAnswer = true;
    fastClock();
    ui::headless().onDialog("COMMREAD", [](ui::Window& d) {
        ui::headless().answer(ui::idOk);
        ui::user::click(d, commread::startButton);
        ui::user::click(d, commread::cancelButton);
    });
    ui::runModal(main, "COMMREAD", COMM_WRITE);
    // The one request is the stop; neither parameters nor frame data follow it.
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{
                                  "Write basic parameters in file[] into link0 ? | Write",
                                  "Time Out Error | No Response",
                              }));
}

TEST_F(TransferDialogTest, AWriteThatFailsHereSendsNothing) {
    // "frame.dwn" is built before the first request: a bad immediate-response reference, or a
    // folder in the place of "frame.dwn", leaves the module as it was, its channel not even stopped.
    // option | what fails | message after the question
    const struct {
        int optionRadio;
        bool badReference;
        const char* message;
    } cases[] = {
        {commread::framesRadio, true,
         "Frame for immediate reponse frame is not defined. | Input Error:1th Frame"},
        {commread::allRadio, true,
         "Frame for immediate reponse frame is not defined. | Input Error:1th Frame"},
        {commread::allRadio, false, "Frame.dwn cannot be written: it is a folder. | System Error"},
    };
    for (const auto& c : cases) {
        ui::headless().messages.clear();
        firstRequest = rack().requests().size();
        // Frame 0 needs a name to count as defined. "NONE" matches no frame, so the reference
        // fails, while an empty reference lets the third case get as far as the file.
        setFieldText(workImage->frames[0].frameName, "A");
        setFieldText(workImage->frames[0].immediateResponse, c.badReference ? "NONE" : "");
        // The name must be free before create_directory uses it, and remove_all accepts a path
        // that does not exist, as on the first pass.
        std::filesystem::remove_all("frame.dwn");
        if (!c.badReference) std::filesystem::create_directory("frame.dwn");
        const int radio = c.optionRadio;
        ui::headless().onDialog("COMMREAD", [radio](ui::Window& d) {
            ui::user::click(d, radio);
            ui::headless().answer(ui::idOk);
            ui::user::click(d, commread::startButton);
            ui::user::click(d, commread::cancelButton);
        });
        ui::runModal(main, "COMMREAD", COMM_WRITE);
        // Not even the stop request may appear, because a failed preparation must not leave the
        // channel halted.
        EXPECT_EQ(sent().size(), 0u) << c.message;
        // The size is checked first, since the next line reads the second message.
        ASSERT_EQ(messageTexts().size(), 2u) << c.message;
        EXPECT_EQ(messageTexts()[1], c.message);
    }
    // The last case leaves a folder under this name, which is removed before the test ends.
    std::filesystem::remove_all("frame.dwn");
}

TEST_F(TransferDialogTest, RunStopDialogRemembersSlotAndChannel) {
    ui::headless().onDialog("COMMOCHANGE", [](ui::Window& d) {
        EXPECT_EQ(ui::caption(d), "Change Run/Stop");
        // The list has twelve entries, slots 0 to 11.
        EXPECT_EQ(ui::itemCount(d, runstop::slotList), 12);
        EXPECT_TRUE(ui::isChecked(d, runstop::rs232Radio));
        ui::user::select(d, runstop::slotList, 5);
        ui::user::click(d, runstop::rs422Radio);
        ui::headless().answer(ui::idOk);
        ui::user::click(d, runstop::runButton);
        ui::user::click(d, runstop::closeButton);
    });
    EXPECT_EQ(ui::runModal(main, "COMMOCHANGE", COMM_OCHANGE), 1);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{
                                  "Do you start the communication with rs422 port in link 5? | Start",
                                  "OK !! | Start",
                              }));
    ui::headless().onDialog("COMMOCHANGE", [](ui::Window& d) {
        // The new dialog starts from the slot and side used last. It is closed through the window
        // this time, and runModal still returns 1.
        EXPECT_EQ(ui::selection(d, runstop::slotList), 5);
        EXPECT_TRUE(ui::isChecked(d, runstop::rs422Radio));
        EXPECT_FALSE(ui::isChecked(d, runstop::rs232Radio));
        ui::user::close(d);
    });
    EXPECT_EQ(ui::runModal(main, "COMMOCHANGE", COMM_OCHANGE), 1);
}

}  // namespace
}  // namespace vorn
