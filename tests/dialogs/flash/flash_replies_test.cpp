// The replies of the flash information and the mode read as the dialogs take them, against the
// in-process module with its reply replaced just before it is read (the pump before the first
// reply block): the description's bounds, replies longer than their area, and the reception's
// messages. The ordinary paths are in the scenarios (flash_information, flash_operating_mode).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/set_mode.h"
#include "flash/sys_info.h"
#include "link/connection.h"
#include "resources/set_mode_ids.h"
#include "resources/sys_info_ids.h"
#include "support/link_support.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Messages = std::vector<std::pair<std::string, std::string>>;

// What the module does to the reply: its data bytes, or a fault of the answer.
struct Reply {
    Bytes data;
    sim::Faults faults;
};

class FlashReplies : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        testing::mapPorts({"sim"});
        ASSERT_TRUE(connectCommand(owner.window));
        ui::headless().messages.clear();
    }
    void TearDown() override { testing::restorePorts(); }

    // The request block goes at the first pump; the reply is read after the second.
    void replaceReplyAtTheSecondPump(const Reply& reply) {
        ui::headless().onPump(2, [reply] {
            sim::ModuleRack& rack = comm::simRack();
            rack.slot(0).flashReply = reply.data;
            rack.faults = reply.faults;
        });
    }

    testing::Owner owner;
};

Bytes textAt22(std::size_t size, const std::string& text) {
    Bytes b(size, 0);
    for (std::size_t k = 0; k < text.size() && 22 + k < size; ++k)
        b[22 + k] = static_cast<std::uint8_t>(text[k]);
    return b;
}

const Messages received{{"Lib information is received", "Read"}};

TEST_F(FlashReplies, InformationReplyIsShownWithinItsArea) {
    // reply | description shown ("before": unchanged) | messages
    const struct {
        const char* name;
        Reply reply;
        std::string shown;
        Messages messages;
    } cases[] = {
        {"text of 14 and zeros", {textAt22(40, "FLASH LIB V1.0")}, "FLASH LIB V1.0", received},
        {"byte 39 becomes the end", {textAt22(40, "ABCDEFGHIJKLMNOPQR")}, "ABCDEFGHIJKLMNOPQ", received},
        {"22 bytes", {Bytes(22, 'x')}, "", received},
        {"23 bytes", {Bytes(23, 'x')}, "", received},
        {"24 bytes", {Bytes(24, 'x')}, "x", received},
        // two blocks of 60 and 40: byte 59, the last of the first block, ends the text
        {"100 bytes", {Bytes(100, 'y')}, std::string(37, 'y'), received},
        {"101 bytes", {Bytes(101, 'y')}, "before", {{"Received data are invalid.", "Communication Error"}}},
        {"no data", {Bytes{}}, "before", {}},
        {"garbage", {Bytes(40, 'z'), {.garbage = true}}, "before", {{"Unknown Response", "Response Error"}}},
        {"wrong check",
         {Bytes(40, 'z'), {.wrongBcc = true}},
         "before",
         {{"BCC is incorrect. ", "Response Error"}}},
        {"NAK 0x4A", {Bytes(40, 'z'), {.nakCode = 0x4A}}, "before", {{"No Response!", "Response NAK"}}},
        {"NAK 0x4B",
         {Bytes(40, 'z'), {.nakCode = 0x4B}},
         "before",
         {{"Vorn is not in online mode!", "Response NAK"}}},
        {"NAK 0x77", {Bytes(40, 'z'), {.nakCode = 0x77}}, "before", {{"NAK occured !!", "Response NAK"}}},
    };
    for (const auto& c : cases) {
        comm::simRack().faults = {};
        ui::headless().messages.clear();
        std::string shown;
        ui::headless().onDialog("DlgSysInfo", [&](ui::Window& d) {
            ui::setText(d, sysinfo::descriptionText, "before");
            ui::user::select(d, sysinfo::slotList, 0);
            replaceReplyAtTheSecondPump(c.reply);
            ui::user::click(d, sysinfo::readButton);
            shown = ui::getText(d, sysinfo::descriptionText);
            ui::user::click(d, sysinfo::cancelButton);
        });
        EXPECT_EQ(ui::runModal(&owner.window, "DlgSysInfo", DLGPROCSYSINFO), 1) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(testing::shownMessages(), c.messages) << c.name;
    }
}

TEST_F(FlashReplies, ModeReplyIsTakenFromItsFourBytes) {
    using namespace setmode;
    // reply | RS-232C button, channel button checked after | mode-switch line | messages
    const struct {
        const char* name;
        Bytes reply;
        int rs232Radio;
        int channelRadio;
        std::string line;
        Messages messages;
    } cases[] = {
        {"online",
         {2, 1, 1, 9},
         rs232LibraryRadio,
         standAloneRadio,
         "Mode switch number : 9 [Online Mode]",
         {{"Operation mode is received.", "Read"}}},
        {"unknown switch position",
         {3, 2, 0, 200},
         rs232PavoRadio,
         interlockRadio,
         "",
         {{"Operation mode is received.", "Read"}}},
        {"five bytes",
         {2, 1, 1, 9, 0},
         rs232UserDefinedRadio,
         standAloneRadio,
         "",
         {{"Received data are invalid.", "Communication Error"}}},
        {"no data", {}, rs232UserDefinedRadio, standAloneRadio, "", {}},
    };
    for (const auto& c : cases) {
        ui::headless().messages.clear();
        int rs232 = 0, channel = 0;
        std::string line;
        ui::headless().onDialog("DlgSetMode", [&](ui::Window& d) {
            ui::setText(d, modeSwitchText, "before");
            replaceReplyAtTheSecondPump({c.reply});
            ui::user::click(d, readButton);
            for (int id : {rs232UserDefinedRadio, rs232DedicatedRadio, rs232LibraryRadio, rs232PavoRadio})
                if (ui::isChecked(d, id)) rs232 = id;
            channel = ui::isChecked(d, standAloneRadio) ? standAloneRadio : interlockRadio;
            line = ui::getText(d, modeSwitchText);
            ui::user::click(d, closeButton);
        });
        EXPECT_EQ(ui::runModal(&owner.window, "DlgSetMode", DLGPROCSETMODE), 1) << c.name;
        EXPECT_EQ(rs232, c.rs232Radio) << c.name;
        EXPECT_EQ(channel, c.channelRadio) << c.name;
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(testing::shownMessages(), c.messages) << c.name;
    }
}

}  // namespace
}  // namespace vorn
