// The two monitor set-up dialogs (MONITORDLG on "MONITORGATE", MONITOR2PARA on "MTR2PARA") and
// the monitor dialog when its capture buffer cannot be had: what they show, what OK and Cancel
// keep, the messages.
#include <gtest/gtest.h>

#include "monitor/capture.h"
#include "monitor/line_setup.h"
#include "monitor/monitor_params.h"
#include "monitor/monitor_setup.h"
#include "monitor/receive_monitor.h"
#include "monitor/send_monitor.h"
#include "platform/ui/headless/headless.h"
#include "resources/line_setup_ids.h"
#include "resources/monitor_dialog_ids.h"
#include "resources/monitor_setup_ids.h"
#include "support/link_support.h"

namespace vorn {
namespace {

// Each test runs its own modal dialog, so the fixture opens no window. It only brings process-wide
// state back to a known point around each test.
class MonitorSetup : public ::testing::Test {
protected:
    void SetUp() override { ui::headless().reset(); }
    // The capture allocator, the port mapping and the link opened at the end of the last test
    // outlive a test body. They are undone here because a failed ASSERT returns from the body
    // early, while TearDown still runs.
    void TearDown() override {
        ui::headless().reset();
        setCaptureAllocator(nullptr);
        monitorState.reset();
        testing::restorePorts();
    }
    testing::Owner owner;
};

TEST_F(MonitorSetup, SlotAndChannelAreShownAndKeptByOkOnly) {
    using namespace monitorsetup;
    // record before | shown slot text | 708 | 709 | slot picked (-1 none) | radio clicked (0 none) |
    // button | result | record after
    const struct {
        MonitorGateParams before;
        const char* shownSlot;
        bool on232, on422;
        // `pick` is a list index and equals the slot number: picking 11 and clicking `rs422Radio`
        // before OK turns {0, rs232} into {11, rs422}. With Cancel, picking 3 leaves slot 11 as it
        // was.
        int pick, radio, button, result;
        MonitorGateParams after;
    } cases[] = {
        {{0, Side::rs232}, "SLOT 0", true, false, -1, 0, okButton, 1, {0, Side::rs232}},
        {{0, Side::rs232}, "SLOT 0", true, false, 11, rs422Radio, okButton, 1, {11, Side::rs422}},
        {{11, Side::rs422}, "SLOT 11", false, true, -1, 0, okButton, 1, {11, Side::rs422}},
        {{11, Side::rs422}, "SLOT 11", false, true, 3, rs232Radio, cancelButton, 0, {11, Side::rs422}},
        {{5, Side::rs232}, "SLOT 5", true, false, 7, rs422Radio, ui::idCancel, 0, {5, Side::rs232}},
    };
    for (const auto& c : cases) {
        // The dialog gets a pointer to this copy, so the row stays intact and each row starts from
        // its own `before`.
        MonitorGateParams gate = c.before;
        // Registered before `runModal`, which returns only once the dialog has ended; the handler
        // plays the user meanwhile.
        ui::headless().onDialog("MonitorGate", [&](ui::Window& d) {
            EXPECT_EQ(ui::caption(d), "Slot No/Channel Setting");
            EXPECT_EQ(ui::itemCount(d, slotList), 12);
            EXPECT_EQ(ui::itemText(d, slotList, ui::selection(d, slotList)), c.shownSlot);
            EXPECT_EQ(ui::isChecked(d, rs232Radio), c.on232);
            EXPECT_EQ(ui::isChecked(d, rs422Radio), c.on422);
            if (c.pick >= 0) ui::user::select(d, slotList, c.pick);
            if (c.radio) ui::user::click(d, c.radio);
            // `idCancel` in a row means closing the window itself instead of pressing a button. It
            // must give the same result, 0, and also discard the edits.
            if (c.button == ui::idCancel)
                ui::user::close(d);
            else
                ui::user::click(d, c.button);
        });
        EXPECT_EQ(ui::runModal(&owner.window, "MONITORGATE", MONITORDLG, ui::pointerParam(&gate)), c.result);
        EXPECT_EQ(gate.slot, c.after.slot) << c.shownSlot;
        EXPECT_EQ(gate.side, c.after.side) << c.shownSlot;
    }
}

TEST_F(MonitorSetup, LineSettingsAreShownAndKeptByOkOnly) {
    using namespace linesetup;
    // record before (baud, stop, parity, data) | texts shown (baud, data, parity, stop) |
    // selections made (baud, data, parity, stop; -1 none) | button | result | record after
    const struct {
        // The record's order is baud, stop, parity, data, but `shown` and `picks` go baud, data,
        // parity, stop. So picks {1, 0, 2, 1} are kept as {1, 1, 2, 0}, which the next row starts
        // from and shows as 19200, 7, Odd, 2.
        MonitorLineParams before;
        const char* shown[4];
        int picks[4];
        int button, result;
        MonitorLineParams after;
    } cases[] = {
        {{2, 0, 0, 1}, {"38400", "8", "None", "1"}, {-1, -1, -1, -1}, okButton, 1, {2, 0, 0, 1}},
        {{2, 0, 0, 1}, {"38400", "8", "None", "1"}, {1, 0, 2, 1}, okButton, 1, {1, 1, 2, 0}},
        {{1, 1, 2, 0}, {"19200", "7", "Odd", "2"}, {-1, -1, 1, 0}, okButton, 1, {1, 0, 1, 0}},
        {{0, 0, 1, 1}, {"9600", "8", "Even", "1"}, {2, 0, 0, 1}, cancelButton, 0, {0, 0, 1, 1}},
    };
    // Same order as `shown` and `picks`, since one `k` indexes all three; reordering one alone
    // would compare a text with the wrong list.
    const int lists[4] = {baudList, dataBitList, parityList, stopBitList};
    for (const auto& c : cases) {
        MonitorLineParams line = c.before;
        ui::headless().onDialog("Mtr2Para", [&](ui::Window& d) {
            EXPECT_EQ(ui::caption(d), "Parameter Setting");
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(ui::itemText(d, lists[k], ui::selection(d, lists[k])), c.shown[k]) << k;
                if (c.picks[k] >= 0) ui::user::select(d, lists[k], c.picks[k]);
            }
            ui::user::click(d, c.button);
        });
        EXPECT_EQ(ui::runModal(&owner.window, "MTR2PARA", MONITOR2PARA, ui::pointerParam(&line)), c.result);
        EXPECT_EQ(line.baudIndex, c.after.baudIndex) << c.shown[0];
        EXPECT_EQ(line.stopBitsIndex, c.after.stopBitsIndex) << c.shown[0];
        EXPECT_EQ(line.parityIndex, c.after.parityIndex) << c.shown[0];
        EXPECT_EQ(line.dataBitsIndex, c.after.dataBitsIndex) << c.shown[0];
    }
}

// Fails every request, so the out-of-memory path runs without using up real memory.
std::unique_ptr<std::uint8_t[]> noMemory(std::size_t) { return nullptr; }

TEST_F(MonitorSetup, WithoutACaptureBufferStartStaysDisabled) {
    // procedure | caption of the message | a port was left open
    testing::mapPorts({"sim"});
    MonitorGateParams gate{0, Side::rs232};
    MonitorLineParams line{2, 0, 0, 1};
    const struct {
        ui::Procedure procedure;
        // Must point to the record its procedure expects: the type is lost in the integer, so the
        // compiler can't catch a swapped pair.
        std::intptr_t param;
        const char* caption;
    } cases[] = {
        {MONITORPROC, ui::pointerParam(&gate), "Monitoring Received Data"},
        {MONITORPROC2, ui::pointerParam(&line), "Send Frames"},
    };
    setCaptureAllocator(noMemory);
    for (const auto& c : cases) {
        // Cleared for each row so that the count of one below covers this dialog alone.
        ui::headless().messages.clear();
        ui::headless().onDialog("MONITOR2", [](ui::Window& d) {
            EXPECT_FALSE(ui::isEnabled(d, monitordialog::startButton));
            // A click on a disabled button is refused and returns false, so the user can't start a
            // capture without a buffer.
            EXPECT_FALSE(ui::user::click(d, monitordialog::startButton));
            ui::user::click(d, monitordialog::cancelButton);
        });
        // The result is 1 even though the Cancel button ended the dialog, unlike the set-up
        // dialogs, where Cancel gives 0.
        EXPECT_EQ(ui::runModal(&owner.window, "MONITOR2", c.procedure, c.param), 1);
        // An ASSERT, because the checks below index the first message.
        ASSERT_EQ(ui::headless().messages.size(), 1u);
        EXPECT_EQ(ui::headless().messages[0].text, "Insufficient Memory.");
        EXPECT_EQ(ui::headless().messages[0].caption, c.caption);
        EXPECT_EQ(ui::headless().messages[0].icon, ui::Icon::Exclamation);
        // Checked inside the loop, so a port left open is reported for the procedure that left it.
        EXPECT_EQ(commId, -1);
    }
    // The send monitor opened no port of its own: the in-process port is free for the link.
    EXPECT_TRUE(connectCommand(owner.window));
}

}  // namespace
}  // namespace vorn
