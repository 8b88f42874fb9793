#include <gtest/gtest.h>

#include "link/connection.h"
#include "platform/ui/headless/headless.h"
#include "resources/port_dialog_ids.h"
#include "support/link_support.h"

namespace vorn {
namespace {

using namespace portdlg;

class PortDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        resetConnection();
    }
    void TearDown() override { resetConnection(); }
    testing::Owner owner;
};

TEST_F(PortDialog, ShowsTheChoiceAndStoresTheNewOne) {
    // comPortIndex before | radio shown checked | radio the user clicks (0: none) | button | result |
    // comPortIndex after
    const struct {
        int before;
        int shown;
        int clicked;
        int button;
        int result;
        int after;
    } cases[] = {
        {0, com1Radio, 0, okButton, 1, 0},
        {1, com2Radio, com4Radio, okButton, 1, 3},
        {2, com3Radio, com1Radio, okButton, 1, 0},
        {3, com4Radio, com3Radio, okButton, 1, 2},
        {3, com4Radio, com2Radio, cancelButton, 0, 3},  // Cancel keeps 3
        {7, com4Radio, 0, okButton, 1, 3},              // any other value shows COM 4
        {0, com1Radio, com2Radio, okButton, 1, 1},
    };
    for (const auto& c : cases) {
        comPortIndex = c.before;
        std::vector<int> checked;
        ui::headless().onDialog("Port", [&](ui::Window& d) {
            EXPECT_EQ(ui::caption(d), "COM Port Selection");
            for (int id : {com1Radio, com2Radio, com3Radio, com4Radio})
                if (ui::isChecked(d, id)) checked.push_back(id);
            if (c.clicked) ui::user::click(d, c.clicked);
            ui::user::click(d, c.button);
        });
        EXPECT_EQ(ui::runModal(&owner.window, "PORT", COMPORT), c.result);
        EXPECT_EQ(checked, std::vector<int>{c.shown}) << "index " << c.before;
        EXPECT_EQ(comPortIndex, c.after) << "index " << c.before;
    }
}

TEST_F(PortDialog, ChangingThePortLeavesAnOpenPortAlone) {
    testing::mapPorts({"sim"});
    ASSERT_TRUE(connectCommand(owner.window));
    const int open = commId;
    ui::headless().onDialog("PORT", [](ui::Window& d) {
        ui::user::click(d, com2Radio);
        ui::user::click(d, okButton);
    });
    ui::runModal(&owner.window, "PORT", COMPORT);
    EXPECT_EQ(comPortIndex, 1);
    EXPECT_EQ(commId, open);
    EXPECT_EQ(comm::openedDevice(commId), "sim");
    testing::restorePorts();
}

TEST_F(PortDialog, EscapeIsCancel) {
    comPortIndex = 2;
    ui::headless().onDialog("PORT", [](ui::Window& d) {
        ui::user::click(d, com1Radio);
        ui::user::close(d);
    });
    EXPECT_EQ(ui::runModal(&owner.window, "PORT", COMPORT), 0);
    EXPECT_EQ(comPortIndex, 2);
}

}  // namespace
}  // namespace vorn
