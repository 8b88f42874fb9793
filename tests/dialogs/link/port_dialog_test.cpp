// The Port dialog: the choice shown and stored, an open port left alone, Escape as Cancel, and
// each port's device: typed, found, missing, set by the environment or for the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "link/connection.h"
#include "link/link_state.h"
#include "platform/ui/headless/headless.h"
#include "resources/port_dialog_ids.h"
#include "settings/port_settings.h"
#include "support/link_support.h"
#include "support/platform.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using namespace portdialog;

// The link state outlives a single test, so it is reset before and after each one: an index chosen
// or a port opened here must not reach the next test.
class PortDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        linkState.reset();
    }
    void TearDown() override { linkState.reset(); }
    testing::Owner owner;
};

// Each row sets the index, scripts the user in a dialog handler, runs the dialog and compares
// afterwards. The index is the radio's number less one, so clicking COM 4 and OK must leave 3.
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
        // Collected as a list so that no radio checked, or two at once, fails the comparison with
        // the single expected one.
        std::vector<int> checked;
        // The handler must be registered before runModal, which runs it. Were it not run, checked
        // would stay empty and the test would fail.
        ui::headless().onDialog("Port", [&](ui::Window& d) {
            EXPECT_EQ(ui::caption(d), "COM Port Selection");
            for (int id : {com1Radio, com2Radio, com3Radio, com4Radio})
                if (ui::isChecked(d, id)) checked.push_back(id);
            // With 0 no radio is clicked and OK stores the one shown: index 7 shows COM 4 and so
            // becomes 3.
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
    // Taken before the dialog runs, to tell afterwards that the connection is still the same one.
    const int open = commId;
    ui::headless().onDialog("PORT", [](ui::Window& d) {
        ui::user::click(d, com2Radio);
        ui::user::click(d, okButton);
    });
    ui::runModal(&owner.window, "PORT", COMPORT);
    // The new choice is stored although a port is open; the open connection keeps its id and its
    // device.
    EXPECT_EQ(comPortIndex, 1);
    EXPECT_EQ(commId, open);
    EXPECT_EQ(comm::openedDevice(commId), "sim");
    testing::restorePorts();
}

TEST_F(PortDialog, EscapeIsCancel) {
    comPortIndex = 2;
    ui::headless().onDialog("PORT", [](ui::Window& d) {
        // Another radio is chosen first: OK would store 0 here, so finding 2 afterwards proves
        // that the choice was dropped.
        ui::user::click(d, com1Radio);
        ui::user::close(d);
    });
    EXPECT_EQ(ui::runModal(&owner.window, "PORT", COMPORT), 0);
    EXPECT_EQ(comPortIndex, 2);
}

// The system's default devices of COM1..COM4.
#ifdef _WIN32
constexpr const char* defaultDevices[] = {"COM1", "COM2", "COM3", "COM4"};
#else
constexpr const char* defaultDevices[] = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
#endif
// The text of a port's default entry; index is 0 to 3, for COM1 to COM4. Off Windows, 0 gives
// "Default: /dev/ttyS0".
std::string defaultEntry(int index) { return std::string("Default: ") + defaultDevices[index]; }

// The devices beside the ports, kept in settings of the test's own.
class PortDevices : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        linkState.reset();
        // A device set for the run disables its port's list, so one left by an earlier test would
        // spoil the next.
        for (int i = 0; i < 4; ++i) comm::setPortDevice(i, "");
        setSettingsFolder(config.path().string());
        // The variable overrides the COM3 setting, so one from the caller's environment must not
        // be seen here.
        testing_support::unsetEnvironment("VORN_COM3");
    }
    void TearDown() override {
        // Done while config still exists: members are destroyed only after TearDown.
        setSettingsFolder("");
        testing_support::unsetEnvironment("VORN_COM3");
    }
    // Opens the dialog, lets act see and change it, and presses the button.
    int run(const std::function<void(ui::Window&)>& act, int button = okButton) {
        // The references captured stay valid because runModal returns before run does. The button
        // comes after act, so what OK stores can be checked only once run has returned.
        ui::headless().onDialog("PORT", [&](ui::Window& d) {
            act(d);
            ui::user::click(d, button);
        });
        return ui::runModal(&owner.window, "PORT", COMPORT);
    }
    // The entry the list shows: its selected one.
    static std::string shown(ui::Window& d, int list) {
        // Needs a selected entry; a typed text that matches none leaves the selection at -1, so
        // such a field is read with getText instead.
        return ui::itemText(d, list, ui::selection(d, list));
    }
    // Compares the whole text, suffixes such as "(not present now)" included, and gives -1 when no
    // entry matches.
    static int indexOf(ui::Window& d, int list, const std::string& text) {
        for (int k = 0; k < ui::itemCount(d, list); ++k)
            if (ui::itemText(d, list, k) == text) return k;
        return -1;
    }
    testing_support::TempDir config;
    testing::Owner owner;
};

TEST_F(PortDevices, EachPortShowsItsDeviceAndTheChoiceIsKept) {
    run([](ui::Window& d) {
        EXPECT_EQ(shown(d, com1Device), defaultEntry(0));
        EXPECT_EQ(shown(d, com4Device), defaultEntry(3));
        // The simulated module is looked for at the end, since the number of entries before it may
        // differ between machines.
        EXPECT_EQ(ui::itemText(d, com2Device, ui::itemCount(d, com2Device) - 1), "Simulated module (sim)");
        EXPECT_TRUE(ui::user::select(d, com2Device, ui::itemCount(d, com2Device) - 1));
    });
    // assignedDevice gives the setting, portDevice the device the port resolves to; without an
    // assignment the latter is the system's default.
    EXPECT_EQ(assignedDevice(1), "sim");
    EXPECT_EQ(comm::portDevice(1), "sim");
    EXPECT_EQ(comm::portDevice(0), defaultDevices[0]);

    // Shown again next time; back to the default removes the assignment.
    run([](ui::Window& d) {
        EXPECT_EQ(shown(d, com2Device), "Simulated module (sim)");
        EXPECT_TRUE(ui::user::select(d, com2Device, 0));
    });
    EXPECT_EQ(assignedDevice(1), "");
    EXPECT_EQ(comm::portDevice(1), defaultDevices[1]);
}

TEST_F(PortDevices, ATypedPathIsKeptWhetherOrNotItExists) {
    run([](ui::Window& d) {
        EXPECT_EQ(ui::getText(d, com2Device), defaultEntry(1)) << "the field shows the entry chosen";
        // The blanks around the path are deliberate: the setting must come out without them.
        EXPECT_TRUE(ui::user::setText(d, com2Device, "  /dev/serial/by-id/usb-Vorn_Link-if00  "));
        EXPECT_EQ(ui::selection(d, com2Device), -1);
    });
    EXPECT_EQ(assignedDevice(1), "/dev/serial/by-id/usb-Vorn_Link-if00");
    EXPECT_EQ(comm::portDevice(1), "/dev/serial/by-id/usb-Vorn_Link-if00");

    // Next time it stands in the list; text typed as an entry shows it chooses that entry, and
    // an empty field the default.
    run([](ui::Window& d) {
        EXPECT_EQ(ui::getText(d, com2Device), "/dev/serial/by-id/usb-Vorn_Link-if00 (not present now)");
        EXPECT_TRUE(ui::user::setText(d, com2Device, "Simulated module (sim)"));
        EXPECT_EQ(ui::selection(d, com2Device), indexOf(d, com2Device, "Simulated module (sim)"));
        EXPECT_TRUE(ui::user::setText(d, com1Device, ""));
    });
    // The entry's short device name is stored, not the text typed.
    EXPECT_EQ(assignedDevice(1), "sim");
    EXPECT_EQ(assignedDevice(0), "");
}

TEST_F(PortDevices, ADevicePathThatIsThereIsShownAsItIs) {
    // Not a serial port the system lists, but there (as a pseudo-terminal or a by-id link is).
    const std::string there = (config.path() / "ttyVORN0").string();
    // Creates an empty ordinary file, closed again at the end of the statement; that the path
    // exists is enough to lose the "(not present now)" suffix.
    std::ofstream(there) << "";
    ASSERT_TRUE(assignDevice(1, there));
    run([&](ui::Window& d) { EXPECT_EQ(shown(d, com2Device), there); });
}

TEST_F(PortDevices, CancelKeepsTheDevices) {
    ASSERT_TRUE(assignDevice(0, "/dev/ttyUSB7"));
    // Entry 0 is the default, which with OK would remove the assignment.
    EXPECT_EQ(run([](ui::Window& d) { ui::user::select(d, com1Device, 0); }, cancelButton), 0);
    EXPECT_EQ(assignedDevice(0), "/dev/ttyUSB7");
}

TEST_F(PortDevices, ADeviceThatIsNotThereAndOneTheEnvironmentSets) {
    ASSERT_TRUE(assignDevice(0, "/dev/ttyUSB7"));
    ASSERT_TRUE(assignDevice(2, "sim"));
    // Port index 2 is COM3. The setting "sim" is made first, so that the variable has something to
    // override.
    testing_support::setEnvironment("VORN_COM3", "/dev/pts/77");
    EXPECT_EQ(comm::portDevice(2), "/dev/pts/77") << "the variable overrides the settings";
    run([&](ui::Window& d) {
        EXPECT_EQ(shown(d, com1Device), "/dev/ttyUSB7 (not present now)");
        EXPECT_EQ(shown(d, com3Device), "/dev/pts/77 (set by VORN_COM3)");
        EXPECT_EQ(ui::itemCount(d, com3Device), 1);
        EXPECT_FALSE(ui::isEnabled(d, com3Device));
        // At least 1 rules out both -1, not listed, and 0, the default's place.
        EXPECT_GE(indexOf(d, com1Device, "Simulated module (sim)"), 1);
    });
    EXPECT_EQ(assignedDevice(2), "sim") << "a port the variable decides keeps its setting";
    // OK was pressed with the suffixed entry showing, yet the plain path is what stays stored.
    EXPECT_EQ(assignedDevice(0), "/dev/ttyUSB7");
}

TEST_F(PortDevices, APortTheProgramSetsForTheRun) {
    comm::setPortDevice(3, "sim");
    run([](ui::Window& d) {
        EXPECT_EQ(shown(d, com4Device), "sim (set by this run)");
        EXPECT_FALSE(ui::isEnabled(d, com4Device));
    });
    // OK must not turn a device set for the run into a lasting setting.
    EXPECT_EQ(assignedDevice(3), "");
    // TearDown leaves devices set for the run alone, so this one is cleared here.
    comm::setPortDevice(3, "");
}

}  // namespace
}  // namespace vorn
