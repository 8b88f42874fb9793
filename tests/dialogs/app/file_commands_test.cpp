// The File menu's commands in the main window: Save and Save As with a name that cannot be
// made, Open with its create question, a refused or unreadable file, Close with changes, and a
// restart that reopens the last document (or finds it gone).
#include "app/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/main_window.h"
#include "document/document_name.h"
#include "document/frame_image.h"
#include "link/link_state.h"
#include "platform/ui/headless/headless.h"
#include "resources/main_window_ids.h"
#include "support/document_test.h"
#include "support/files.h"
#include "support/frames.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using namespace mainwindow;
using namespace testing_support;
namespace fs = std::filesystem;

// Runs the File commands against real files in a temporary directory. Each test queues its message
// answers and file names, triggers a command or key, then compares the message log, caption, path
// and files. Because the document name, the images and the port index are globals outside the
// window, start() and TearDown clear shared state between windows. Unsaved changes show as a
// difference between the working and saved images.
constexpr const char* question = "\"Svae current file before closing?\" (Computer Link)";
constexpr const char* saveError = "\"Can't save the frame file.\" (File Save Error)";

// The File commands on the real main window, started in an empty working directory.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override {
        ui::headless().reset();
        freeImages();
        clearDocumentName();
    }
    // Also serves as a restart: it clears the document name, so a document that reappears
    // afterwards must have come from the history file on disk.
    void start() {
        ui::headless().reset();
        linkState.reset();
        clearDocumentName();
        main = createApplicationWindow();
        ASSERT_NE(main, nullptr);
        // Handles what the window posted to itself during creation, so a test begins from a
        // settled state.
        ui::drainPostedEvents();
    }
    void command(int id) { ASSERT_TRUE(ui::user::menuCommand(*main, id)); }
    static std::string messages() { return messageLog(); }
    std::string caption() const { return ui::caption(*main); }
    static std::string path() { return std::string(fieldText(documentName.filePath)); }
    // A visible change of the document: the station.
    void changeStation(int station) { ASSERT_TRUE(ui::user::select(*main, stationList, station)); }

    // Built before SetUp runs, so the window already starts in the temporary directory and the
    // tests can use bare file names.
    TempDir dir;
    ui::Window* main = nullptr;
};

TEST_F(FileCommandsTest, SaveOnUntitledAsksForAName) {
    // No name stands for a cancelled file dialog.
    ui::headless().chooseFile(std::nullopt);
    changeStation(5);
    command(cmdSave);
    EXPECT_EQ(ui::headless().fileDialogs.size(), 1u);
    EXPECT_TRUE(ui::headless().fileDialogs[0].request.save);
    EXPECT_TRUE(fs::is_empty("."));
    EXPECT_TRUE(isUntitled());
    EXPECT_EQ(caption(), "Vorn Frame Editor (untitled.frm)");
    // The saved image still has station 0, so the cancelled Save did not count the change to 5 as
    // saved.
    EXPECT_EQ(savedImage->basic.stationNo, 0);
    EXPECT_EQ(messages(), "");

    ui::headless().chooseFile("doc");
    command(cmdSave);
    EXPECT_EQ(caption(), "Vorn Frame Editor (doc.frm)");
    // The name was chosen as "doc"; the .frm extension is added before the file is created.
    EXPECT_EQ(readBytes("doc.frm").at(2), 5);  // stationNo
    EXPECT_TRUE(imagesEqual());
    command(cmdSave);  // titled: no dialog
    EXPECT_EQ(ui::headless().fileDialogs.size(), 2u);
}

TEST_F(FileCommandsTest, PortAndSideTravelWithTheFile) {
    comPortIndex = 2;  // COM3
    ASSERT_TRUE(ui::user::click(*main, rs422Radio));
    ui::headless().chooseFile("side");
    command(cmdSaveAs);
    EXPECT_EQ(firstBytes("side.frm", 2), (Bytes{0xF8, 0x20}));

    command(cmdNew);
    // Sets the port away from 2 by hand, so that the 2 expected after Open can come only from the
    // file.
    comPortIndex = 0;
    EXPECT_TRUE(ui::isChecked(*main, rs232Radio));
    ui::headless().chooseFile("side.frm");
    command(cmdOpen);
    EXPECT_EQ(comPortIndex, 2);
    EXPECT_TRUE(ui::isChecked(*main, rs422Radio));
    EXPECT_FALSE(ui::isChecked(*main, rs232Radio));
    EXPECT_EQ(caption(), "Vorn Frame Editor (side.frm)");
    EXPECT_EQ(messages(), "");
}

TEST_F(FileCommandsTest, SaveAsToAnUncreatableNameKeepsTheOldTitle) {
    ui::headless().chooseFile("a");
    command(cmdSave);
    ASSERT_EQ(caption(), "Vorn Frame Editor (a.frm)");
    // Keeps the bytes of the good file to show at the end that neither failed save touched it.
    const Bytes old = readBytes("a.frm");
    changeStation(9);

    // The folder nodir does not exist, so the file cannot be created there.
    ui::headless().chooseFile("nodir/b");
    command(cmdSaveAs);
    EXPECT_EQ(messages(), saveError);
    EXPECT_EQ(caption(), "Vorn Frame Editor (a.frm)");
    // The path has moved to the failed name while the caption still shows a.frm; the two differ
    // until a save succeeds.
    EXPECT_EQ(path(), "nodir/b.frm");
    EXPECT_FALSE(imagesEqual());

    command(cmdSave);  // the next Save tries the new name, without a dialog
    EXPECT_EQ(messages(), std::string(saveError) + saveError);
    // One dialog came from the first Save and one from Save As; the last Save added none.
    EXPECT_EQ(ui::headless().fileDialogs.size(), 2u);
    EXPECT_EQ(readBytes("a.frm"), old);
}

TEST_F(FileCommandsTest, SaveQuestionWithAnUncreatableNameKeepsTheDocument) {
    // command -> filePath after (the title is not refreshed either way)
    const struct {
        int command;
        const char* pathAfter;
    } table[] = {{cmdNew, ""}, {cmdOpen, "nodir/x.frm"}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.command);
        start();
        changeStation(12);
        // Yes leads to a save, and as the document is untitled that save needs the file name
        // queued next.
        ui::headless().answer(ui::idYes);
        ui::headless().chooseFile("nodir/x");
        command(row.command);
        EXPECT_EQ(messages(), std::string(question) + saveError);
        // New leaves the path empty, but Open leaves the name whose save failed.
        EXPECT_EQ(path(), row.pathAfter);
        EXPECT_EQ(caption(), "Vorn Frame Editor (untitled.frm)");
        EXPECT_EQ(ui::selection(*main, stationList), 12);  // the document stays on screen
        EXPECT_EQ(workImage->basic.stationNo, 12);
        EXPECT_EQ(ui::headless().fileDialogs.size(), 1u);  // the save dialog only, no open dialog
        freeImages();
    }
}

TEST_F(FileCommandsTest, OpenAcceptingTheCreatePromptGivesANewNamedDocument) {
    changeStation(3);
    // Message answers are used in the order asked: No goes to the save question, the later Yes to
    // the create question.
    ui::headless().answer(ui::idNo);  // do not save the change
    ui::headless().chooseFile("fresh");
    ui::headless().answer(ui::idYes);  // create the file
    command(cmdOpen);
    EXPECT_EQ(messages(),
              std::string(question) + "\"fresh.frm\nThis file does not exist.\nCreate the file?\" (Open)");
    EXPECT_EQ(caption(), "Vorn Frame Editor (fresh.frm)");
    // Station 0 instead of 3 shows that a new document replaced the changed one.
    EXPECT_EQ(ui::selection(*main, stationList), 0);
    EXPECT_TRUE(imagesEqual());
    EXPECT_TRUE(fs::is_empty("."));  // nothing written until Save
}

TEST_F(FileCommandsTest, OpenCancelledOrUnreadable) {
    changeStation(4);
    ui::headless().answer(ui::idNo);
    ui::headless().chooseFile(std::nullopt);
    command(cmdOpen);
    EXPECT_EQ(ui::selection(*main, stationList), 4);  // cancel: the document on screen stays

    // A directory of this name exists, so Open skips the create question and fails while reading.
    fs::create_directory("folder.frm");
    ui::headless().messages.clear();
    // The cancelled Open left the change unsaved, so the save question comes again.
    ui::headless().answer(ui::idNo);
    ui::headless().chooseFile("folder.frm");
    command(cmdOpen);
    EXPECT_EQ(messages(), std::string(question) + "\"Can't open the frame file.\" (File Open Error)");
    EXPECT_TRUE(isUntitled());
    EXPECT_EQ(caption(), "Vorn Frame Editor (untitled.frm)");
    // Unlike a cancelled dialog, a failed read drops the document: station 4 gives way to a new
    // document with 0.
    EXPECT_EQ(ui::selection(*main, stationList), 0);
}

TEST_F(FileCommandsTest, ANameThatWindowsKeepsForADeviceIsRefused) {
    changeStation(7);
    // Windows reserves LPT9 and COM9 in either letter case and also with an extension; this half
    // tries the bare name, the next one a name ending in .frm.
    ui::headless().chooseFile("Lpt9");
    command(cmdSaveAs);
    EXPECT_EQ(messages(), saveError);
    EXPECT_TRUE(isUntitled());
    EXPECT_EQ(caption(), "Vorn Frame Editor (untitled.frm)");
    EXPECT_TRUE(fs::is_empty("."));

    ui::headless().messages.clear();
    ui::headless().answer(ui::idNo);  // do not save the change
    ui::headless().chooseFile("com9.frm");
    ui::headless().answer(ui::idYes);  // create the file
    command(cmdOpen);
    EXPECT_EQ(messages(), std::string(question) +
                              "\"com9.frm\nThis file does not exist.\nCreate the file?\" (Open)"
                              "\"Can't open the frame file.\" (File Open Error)");
    // Creating was accepted but the name was refused, so the document stays untitled and keeps
    // station 7, unlike after the unreadable directory.
    EXPECT_TRUE(isUntitled());
    EXPECT_EQ(ui::selection(*main, stationList), 7) << "the document on screen stays";
}

TEST_F(FileCommandsTest, CloseWithChangesAsksAndCancelKeepsTheWindow) {
    changeStation(6);
    ui::headless().answer(ui::idCancel);
    ASSERT_TRUE(ui::user::key(*main, ui::Key::AltX));
    EXPECT_EQ(messages(), question);
    EXPECT_TRUE(ui::isWindowAlive(main));
    // Cancel must stop the whole exit, so neither the window is destroyed nor a quit posted.
    EXPECT_FALSE(ui::quitPosted());
}

TEST_F(FileCommandsTest, RestartReopensTheLastDocument) {
    changeStation(21);
    ui::headless().chooseFile("last");
    command(cmdSave);
    // The document was just saved, so Exit closes without a question. Closing writes the history
    // file, with the name once in 80 bytes and again in 14.
    ASSERT_TRUE(ui::user::key(*main, ui::Key::AltX));
    ASSERT_FALSE(ui::isWindowAlive(main));
    EXPECT_EQ(readBytes("fedt_his.dat"), text("last.frm", 80) + text("last.frm", 14));

    start();
    EXPECT_EQ(caption(), "Vorn Frame Editor (last.frm)");
    EXPECT_EQ(ui::selection(*main, stationList), 21);
    EXPECT_TRUE(imagesEqual());
    EXPECT_EQ(messages(), "");
}

TEST_F(FileCommandsTest, RestartWithAMissingLastDocument) {
    writeBytes("fedt_his.dat", text("gone.frm", 80) + text("gone.frm", 14));
    // No Exit ran here to release the images of the window from SetUp, so the test frees them
    // before the restart.
    freeImages();
    start();
    EXPECT_EQ(messages(), "\"Can't open the frame file.\" (File Open Error)");
    EXPECT_EQ(caption(), "Vorn Frame Editor (untitled.frm)");
    EXPECT_TRUE(isUntitled());
}

}  // namespace
}  // namespace vorn
