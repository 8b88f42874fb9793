// The main window on the headless backend: the document it starts with, menu states offline and
// online, Tab through the basic-parameter panel, the channel switch and its lists, the serial
// setting's packing both ways, the init command of the dial-up modem, Exit and the About box.
#include "app/main_window.h"

#include <gtest/gtest.h>

#include "app/about_box.h"
#include "app/app.h"
#include "app/basic_params_panel.h"
#include "document/document_name.h"
#include "document/frame_file.h"
#include "document/frame_image.h"
#include "document/history_file.h"
#include "platform/ui/headless/headless.h"
#include "resources/main_window_ids.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using namespace mainwindow;

// Covers the main window's startup, menus and basic-parameter panel with two fixtures.
// MainWindowTest begins in an empty directory with a new document, while StartDocumentTest first
// writes frame files and a history file and then opens a window on a named document. Panel tests
// go both ways: controlsToImage packs the controls into the working image, and imageToControls
// shows the image in the controls. Calls under ui::user act as a user would and trigger the
// window's reactions, while ui::setSelection puts a control into a state directly, including no
// selection.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        main = createApplicationWindow();
        ASSERT_NE(main, nullptr);
        ui::drainPostedEvents();
    }
    void TearDown() override {
        ui::headless().reset();
        // After the Exit test the images are already released, so freeImages has to accept being
        // called again.
        freeImages();
    }
    // Meant for lists that have a selection; tests that expect none compare the index with -1
    // instead.
    std::string selectedText(int id) { return ui::itemText(*main, id, ui::selection(*main, id)); }
    std::vector<std::string> items(int id) {
        std::vector<std::string> out;
        for (int i = 0; i < ui::itemCount(*main, id); ++i) out.push_back(ui::itemText(*main, id, i));
        return out;
    }

    testing_support::TempDir dir;  // no history file: a first start
    ui::Window* main = nullptr;
};

// `vornedit FILE.frm`: the window opens the file named, or the history file's document when that
// file cannot be opened (after its message).
class StartDocumentTest : public ::testing::Test {
protected:
    // Works without a window: it allocates the images itself and saves two files that differ in
    // station, 5 and 9, so a test can tell from the station list which one was opened.
    void SetUp() override {
        ui::headless().reset();
        ASSERT_TRUE(allocateImages());
        for (const auto& [name, station] : {std::pair{"named.frm", 5}, std::pair{"last.frm", 9}}) {
            workImage->basic.stationNo = static_cast<std::uint8_t>(station);
            ASSERT_TRUE(saveFrameFile(name, *workImage, 0));
        }
        // The history file is written from the current document name, so the path has to be set
        // first.
        ASSERT_TRUE(setDocumentPath((dir.path() / "last.frm").string()));
        writeHistoryFile();
        // Clears everything held in memory, so that last.frm can be found again only through the
        // history file.
        clearDocumentName();
        freeImages();
    }
    void TearDown() override {
        ui::headless().reset();
        freeImages();
        clearDocumentName();
    }
    ui::Window& start(const std::string& document) {
        ui::Window* main = createApplicationWindow(document);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_NE(main, nullptr);
        ui::drainPostedEvents();
        return *main;
    }

    testing_support::TempDir dir;
};

TEST_F(StartDocumentTest, TheFileNamedOpensInsteadOfTheLastDocument) {
    ui::Window& main = start("named.frm");  // relative to the working folder, kept absolute
    EXPECT_EQ(ui::caption(main), "Vorn Frame Editor (" + (dir.path() / "named.frm").string() + ")");
    // Station 05 comes from named.frm; the history file's document would show 09.
    EXPECT_EQ(ui::itemText(main, stationList, ui::selection(main, stationList)), "05");
    EXPECT_TRUE(ui::headless().messages.empty());
}

TEST_F(StartDocumentTest, AFileThatCannotBeOpenedGivesItsMessageAndTheLastDocumentOpens) {
    ui::Window& main = start("missing.frm");
    // Exactly one message: the failed name is reported, and falling back to the last document adds
    // nothing.
    ASSERT_EQ(ui::headless().messages.size(), 1u);
    EXPECT_EQ(ui::headless().messages[0].text, "Can't open the frame file.");
    EXPECT_EQ(ui::headless().messages[0].caption, "File Open Error");
    // Which file and why, below the message's own text.
    EXPECT_EQ(ui::headless().messages[0].detail,
              (dir.path() / "missing.frm").string() + ": No such file or directory");
    EXPECT_EQ(ui::caption(main), "Vorn Frame Editor (" + (dir.path() / "last.frm").string() + ")");
    EXPECT_EQ(ui::itemText(main, stationList, ui::selection(main, stationList)), "09");
}

TEST_F(MainWindowTest, FirstStartShowsTheNewDocument) {
    EXPECT_EQ(ui::caption(*main), "Vorn Frame Editor (untitled.frm)");
    EXPECT_TRUE(ui::isChecked(*main, rs232Radio));
    EXPECT_FALSE(ui::isChecked(*main, rs422Radio));
    EXPECT_EQ(selectedText(stationList), "00");
    EXPECT_EQ(ui::itemCount(*main, stationList), 32);
    EXPECT_EQ(ui::itemText(*main, stationList, 31), "31");
    EXPECT_EQ(selectedText(typeList), "Null Modem");
    EXPECT_EQ(items(typeList), (std::vector<std::string>{"Null Modem", "Dial-Up Modem", "Dedicated Modem"}));
    EXPECT_EQ(selectedText(baudList), "38400");
    EXPECT_EQ(ui::itemCount(*main, baudList), 8);
    EXPECT_EQ(selectedText(dataBitList), "8");
    EXPECT_EQ(selectedText(parityList), "None");
    EXPECT_EQ(selectedText(stopBitList), "1");
    EXPECT_TRUE(ui::isChecked(*main, monitor4x32Radio));
    EXPECT_FALSE(ui::isChecked(*main, monitor16x20Radio));
    EXPECT_EQ(ui::getText(*main, initCommandEdit), "ATZ");
    // The command text is loaded, but the edit stays disabled because the type is Null Modem.
    EXPECT_FALSE(ui::isEnabled(*main, initCommandEdit));
    EXPECT_FALSE(ui::isEnabled(*main, initCommandLabel));
    EXPECT_EQ(ui::textLimit(*main, initCommandEdit), 23);
    ASSERT_EQ(ui::itemCount(*main, frameList), 64);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(ui::itemText(*main, frameList, k), std::to_string(k) + " ");
    // No frame is selected at the start, although the station list already has its first entry
    // chosen.
    EXPECT_EQ(ui::selection(*main, frameList), -1);
    EXPECT_EQ(ui::focusId(*main), stationList);
    EXPECT_EQ(ui::getText(*main, stationLabel), "Station: ");
    EXPECT_EQ(ui::getText(*main, monitor4x32Radio), "4x32");
    EXPECT_TRUE(ui::headless().messages.empty());
}

TEST_F(MainWindowTest, MenuStatesOfflineAndOnline) {
    // command, offline, online
    const struct {
        int id;
        bool offline;
        bool online;
    } table[] = {
        {cmdConnect, true, false},        {cmdDisconnect, false, true},
        {cmdRead, false, true},           {cmdWrite, false, true},
        {cmdRunStop, false, true},        {cmdChangeMode, false, true},
        {cmdReceiveMonitor, false, true}, {cmdFlashWrite, false, false},
        {cmdFlashInfo, true, true},       {cmdPort, true, true},
        {cmdSendMonitor, true, true},     {cmdNew, true, true},
        {cmdOpenLib, true, true},         {cmdExit, true, true},
        {cmdAbout, true, true},
    };
    // Checks each item's own state. Flash Info counts as enabled even offline, because what blocks
    // it then is its grayed pop-up, checked separately below.
    for (const auto& row : table) EXPECT_EQ(ui::isMenuItemEnabled(*main, row.id), row.offline) << row.id;
    EXPECT_FALSE(ui::isMenuPopupEnabled(*main, onlineMenuIndex, flashPopupPosition));
    // The pop-up is addressed by position, so the constant must match where "&Online" really
    // stands in the menu bar.
    EXPECT_EQ(ui::menuBarIndex(*main, "&Online"), onlineMenuIndex);

    setOnlineMenuState(*main);
    for (const auto& row : table) EXPECT_EQ(ui::isMenuItemEnabled(*main, row.id), row.online) << row.id;
    EXPECT_TRUE(ui::isMenuPopupEnabled(*main, onlineMenuIndex, flashPopupPosition));

    // Going back offline must restore every state in the table, not just gray the online commands.
    setOfflineMenuState(*main);
    for (const auto& row : table) EXPECT_EQ(ui::isMenuItemEnabled(*main, row.id), row.offline) << row.id;
    EXPECT_FALSE(ui::isMenuPopupEnabled(*main, onlineMenuIndex, flashPopupPosition));
}

TEST_F(MainWindowTest, GrayedCommandsAreNotReachable) {
    EXPECT_FALSE(ui::user::menuCommand(*main, cmdRead));
    EXPECT_FALSE(ui::user::menuCommand(*main, cmdFlashInfo));  // inside the grayed pop-up
    EXPECT_FALSE(ui::user::menuCommand(*main, cmdTab));        // an accelerator command, not a menu item
    // The About box is modal, so its ending has to be scripted before the command opens it.
    ui::headless().onDialog("AboutBox", [](ui::Window& d) { ui::endDialog(d, 1); });
    EXPECT_TRUE(ui::user::menuCommand(*main, cmdAbout));
}

TEST_F(MainWindowTest, TabCyclesThroughThePanel) {
    // The first control is repeated at the end, so the twelve entries make eleven steps and the
    // last one proves that Tab wraps around.
    const int cycle[] = {stationList, typeList,    baudList,         dataBitList,
                         parityList,  stopBitList, monitor4x32Radio, monitor16x20Radio,
                         rs232Radio,  rs422Radio,  frameList,        stationList};
    for (std::size_t i = 0; i + 1 < std::size(cycle); ++i) {
        ASSERT_EQ(ui::focusId(*main), cycle[i]);
        ASSERT_TRUE(ui::user::key(*main, ui::Key::Tab));
        EXPECT_EQ(ui::focusId(*main), cycle[i + 1]) << "after " << cycle[i];
    }
    // The init command edit is not in this cycle; a Tab pressed there beeps, as the next test
    // shows.
    EXPECT_EQ(ui::headless().beeps, 0);
}

TEST_F(MainWindowTest, TabInTheInitCommandEditBeeps) {
    ui::setFocus(*main, initCommandEdit);
    // This edit does not pass Tab on: the focus stays and the beep is the only effect.
    ui::user::key(*main, ui::Key::Tab);
    EXPECT_EQ(ui::focusId(*main), initCommandEdit);
    EXPECT_EQ(ui::headless().beeps, 1);
}

TEST_F(MainWindowTest, ChannelSwitchChangesTypeAndBaudLists) {
    ui::user::click(*main, rs422Radio);
    EXPECT_FALSE(ui::isChecked(*main, rs232Radio));
    EXPECT_TRUE(ui::isChecked(*main, rs422Radio));
    // The click stores the side in the image at once, without a call to controlsToImage.
    EXPECT_EQ(workImage->basic.channelSide, Side::rs422);
    EXPECT_EQ(items(typeList), (std::vector<std::string>{"RS 422", "RS 485"}));
    EXPECT_EQ(selectedText(typeList), "RS 422");
    // This side has one more rate, 76800 at index 8, which the RS-232 list lacks.
    ASSERT_EQ(ui::itemCount(*main, baudList), 9);
    EXPECT_EQ(ui::itemText(*main, baudList, 8), "76800");

    ui::user::select(*main, baudList, 8);
    ui::user::click(*main, rs232Radio);
    EXPECT_EQ(workImage->basic.channelSide, Side::rs232);
    // The switch fills the list with "Dial-up Modem", while the first start showed "Dial-Up
    // Modem". The spelling thus tells whether the list was refilled.
    EXPECT_EQ(items(typeList), (std::vector<std::string>{"Null Modem", "Dial-up Modem", "Dedicated Modem"}));
    EXPECT_EQ(selectedText(typeList), "Null Modem");
    EXPECT_EQ(ui::itemCount(*main, baudList), 8);
    EXPECT_EQ(ui::selection(*main, baudList), -1);  // "76800" was chosen and is gone
    EXPECT_FALSE(ui::isEnabled(*main, initCommandEdit));
}

TEST_F(MainWindowTest, ClickingTheSideAlreadyChosenChangesNothing) {
    ui::user::select(*main, typeList, 2);
    // This radio is already on, so the click must not refill the list: the third type stays
    // selected and the capital U of the first filling remains.
    ui::user::click(*main, rs232Radio);
    EXPECT_EQ(selectedText(typeList), "Dedicated Modem");
    EXPECT_EQ(items(typeList)[1], "Dial-Up Modem");
}

TEST_F(MainWindowTest, InitCommandFollowsTheDialUpType) {
    ui::user::select(*main, typeList, 1);
    EXPECT_TRUE(ui::isEnabled(*main, initCommandEdit));
    EXPECT_TRUE(ui::isEnabled(*main, initCommandLabel));
    ui::user::select(*main, typeList, 0);
    EXPECT_FALSE(ui::isEnabled(*main, initCommandEdit));
    ui::user::select(*main, typeList, 1);
    EXPECT_TRUE(ui::isEnabled(*main, initCommandEdit));
    // Changing sides disables the edit even though the dial-up type was selected.
    ui::user::click(*main, rs422Radio);
    EXPECT_FALSE(ui::isEnabled(*main, initCommandEdit));
    // Index 1 means dial-up on the RS-232 side alone, so enabling depends on the side as well as
    // the index.
    ui::user::select(*main, typeList, 1);  // "RS 485": still off on this side
    EXPECT_FALSE(ui::isEnabled(*main, initCommandEdit));
}

TEST_F(MainWindowTest, InitCommandIsStoredOnlyForTheDialUpModem) {
    ui::user::select(*main, typeList, 1);
    // Of the 28 characters given, the limit keeps "ATDT" and 19 digits.
    ui::user::setText(*main, initCommandEdit, "ATDT123456789012345678901234");  // cut to 23
    EXPECT_EQ(ui::getText(*main, initCommandEdit), "ATDT1234567890123456789");
    controlsToImage(*main);
    EXPECT_EQ(fieldText(workImage->basic.initCommand), "ATDT1234567890123456789");

    ui::user::setText(*main, initCommandEdit, "ATH");
    ui::user::select(*main, typeList, 0);  // hidden by the switch: not stored
    controlsToImage(*main);
    // With Null Modem selected, ATH stays in the edit and the image keeps the command stored
    // earlier.
    EXPECT_EQ(fieldText(workImage->basic.initCommand), "ATDT1234567890123456789");
}

// serialSetting packing: selections of Baud, Data Bit, Parity, Stop Bit (-1 = none) -> word.
TEST_F(MainWindowTest, SerialSettingPacking) {
    // The word is a sum of parts: baud index 7 and data index 1 give 0x07 + 0x10 = 0x17. Parity
    // index 1 adds 0x20, index 2 adds 0x60, and stop index 1 adds 0x80. With baud 5 and nothing
    // else selected, data and stop still add their bits: 0x05 + 0x10 + 0x80 = 0x95. With no
    // selection in any list, the word is 0xFFFF.
    const struct {
        int baud, data, parity, stop;
        std::uint16_t word;
    } table[] = {
        {7, 1, 0, 0, 0x17}, {7, 1, 1, 0, 0x37},       {7, 1, 2, 0, 0x77},    {7, 1, 0, 1, 0x97},
        {0, 0, 0, 0, 0x00}, {-1, -1, -1, -1, 0xFFFF}, {5, -1, -1, -1, 0x95}, {5, -1, 0, -1, 0x95},
    };
    for (const auto& row : table) {
        // Set directly, since a user cannot choose "none" from a list.
        ui::setSelection(*main, baudList, row.baud);
        ui::setSelection(*main, dataBitList, row.data);
        ui::setSelection(*main, parityList, row.parity);
        ui::setSelection(*main, stopBitList, row.stop);
        controlsToImage(*main);
        EXPECT_EQ(workImage->basic.serialSetting, row.word) << row.baud << row.data << row.parity << row.stop;
    }
}

TEST_F(MainWindowTest, SerialSettingShowsInTheLists) {
    // The word stored for no selection must show as no selection, so the state survives a round
    // trip.
    workImage->basic.serialSetting = 0xFFFF;
    imageToControls(*main);
    for (int id : {baudList, dataBitList, parityList, stopBitList}) EXPECT_EQ(ui::selection(*main, id), -1);
    ui::user::select(*main, baudList, 5);
    controlsToImage(*main);
    EXPECT_EQ(workImage->basic.serialSetting, 0x95);
    imageToControls(*main);
    // Only the baud rate was chosen, yet reading 0x95 back selects an entry in all four lists,
    // because the bits packed for the empty ones now stand for 8 data bits and 2 stop bits.
    EXPECT_EQ(selectedText(baudList), "9600");
    EXPECT_EQ(selectedText(dataBitList), "8");
    EXPECT_EQ(selectedText(parityList), "None");
    EXPECT_EQ(selectedText(stopBitList), "2");

    // 0x77 is 0x17 plus 0x60, and both parity bits together mean Even.
    workImage->basic.serialSetting = 0x77;
    imageToControls(*main);
    EXPECT_EQ(selectedText(parityList), "Even");
    workImage->basic.serialSetting = 0x47;  // bit 6 alone is not a parity
    imageToControls(*main);
    EXPECT_EQ(selectedText(parityList), "None");
}

TEST_F(MainWindowTest, UnknownChannelSideShowsBothRadiosOffAndStoresRs422) {
    // Zero matches neither side, so no radio is checked and the type list takes the RS-422
    // entries.
    workImage->basic.channelSide = 0;
    imageToControls(*main);
    EXPECT_FALSE(ui::isChecked(*main, rs232Radio));
    EXPECT_FALSE(ui::isChecked(*main, rs422Radio));
    EXPECT_EQ(items(typeList), (std::vector<std::string>{"RS 422", "RS 485"}));
    controlsToImage(*main);
    // Storing turns the unknown value into a known one: with the RS-232 radio off, the side
    // becomes RS-422.
    EXPECT_EQ(workImage->basic.channelSide, Side::rs422);
}

TEST_F(MainWindowTest, ControlsToImageReadsThePanel) {
    ui::user::select(*main, stationList, 17);
    ui::user::click(*main, monitor16x20Radio);
    EXPECT_FALSE(ui::isChecked(*main, monitor4x32Radio));
    ui::user::select(*main, typeList, 2);
    controlsToImage(*main);
    EXPECT_EQ(workImage->basic.stationNo, 17);
    EXPECT_EQ(workImage->basic.monitorEntry, 1);
    // The link type is stored as the list index plus one, so index 2 gives 3 and no selection, -1,
    // gives 0 below.
    EXPECT_EQ(workImage->basic.linkType, 3);
    ui::setSelection(*main, stationList, -1);
    ui::setSelection(*main, typeList, -1);
    controlsToImage(*main);
    // No selection is -1, which becomes 0xFF in the one-byte station field.
    EXPECT_EQ(workImage->basic.stationNo, 0xFF);
    EXPECT_EQ(workImage->basic.linkType, 0);
}

TEST_F(MainWindowTest, ExitWithoutChangesClosesAndQuits) {
    ui::user::key(*main, ui::Key::AltX);
    EXPECT_FALSE(ui::isWindowAlive(main));
    EXPECT_TRUE(ui::quitPosted());
    EXPECT_EQ(ui::exitCode(), 0);
    // Closing the window also releases the images, so nothing may read the document after Exit.
    EXPECT_EQ(workImage, nullptr);
    EXPECT_TRUE(ui::headless().messages.empty());
}

TEST_F(MainWindowTest, AboutBoxEndsWithOne) {
    int ended = 0;
    ui::headless().onDialog("AboutBox", [&](ui::Window& d) {
        EXPECT_EQ(ui::caption(d), "Vorn Frame Editor");
        ui::user::click(d, ui::idOk);
        // The result is read inside the handler, right after OK ended the dialog, and copied out
        // because d belongs to the running dialog.
        ended = d.result;
    });
    EXPECT_TRUE(ui::user::menuCommand(*main, cmdAbout));
    EXPECT_EQ(ended, 1);
    // Calls the dialog procedure directly: it reports Init as handled, and a command with id 5 as
    // not handled.
    EXPECT_TRUE(ABOUT(*main, ui::Event{ui::EventType::Init}));
    EXPECT_FALSE(ABOUT(*main, ui::Event{ui::EventType::Command, 5}));
}

}  // namespace
}  // namespace vorn
