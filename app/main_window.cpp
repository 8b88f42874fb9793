/*
 * Drives the main window from creation to the end of the program. Creation only posts
 * WM_DEFERRED_INIT; that event allocates the two document copies, loads the first document and
 * fills the panel. Commands go through command, which passes those that need a document on to
 * documentCommand, and the status bar is refreshed afterwards. Closing may ask about unsaved
 * changes before it destroys the window, and the destruction releases the port, the library and
 * the images and ends the message loop.
 */
#include "app/main_window.h"

#include <cstdio>
#include <filesystem>

#include "app/about_box.h"
#include "app/app.h"
#include "app/basic_params_panel.h"
#include "app/document_files.h"
#include "app/file_commands.h"
#include "app/frame_file_dialog.h"
#include "app/frame_list.h"
#include "app/status_bar.h"
#include "document/document_name.h"
#include "document/frame_image.h"
#include "document/history_file.h"
#include "editor/editor_state.h"
#include "flash/flash_state.h"
#include "flash/lib_write.h"
#include "flash/open_library.h"
#include "flash/set_mode.h"
#include "flash/sys_info.h"
#include "link/comm_read.h"
#include "link/comm_write.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "link/run_stop.h"
#include "monitor/capture.h"
#include "monitor/line_setup.h"
#include "monitor/line_window.h"
#include "monitor/monitor_setup.h"
#include "monitor/receive_monitor.h"
#include "monitor/send_monitor.h"
#include "platform/comm/comm_state.h"
#include "platform/ui/ui_state.h"
#include "resources/main_window_ids.h"
#include "settings/settings_state.h"

namespace vorn {

using namespace mainwindow;

namespace {

std::string& startDocument = appState.startDocument;

// The start document as the current document, read into savedImage; false (after its message)
// when there is none or it cannot be opened, and then the name taken from the history file
// stays as it was.
bool openStartDocument(ui::Window& main) {
    if (startDocument.empty()) return false;
    // Kept because setDocumentPath replaces the name and a failed readFrameFile empties it;
    // without the copy, the history file's document could no longer be opened.
    const DocumentName fromHistory = documentName;
    std::error_code ec;
    // Made absolute so that the name still means the same file if the current directory changes
    // later.
    const std::filesystem::path path = std::filesystem::absolute(startDocument, ec);
    if (ec || !setDocumentPath(path.string())) {
        showPathTooLong(main, "File Open Error");
        return false;
    }
    if (readFrameFile(main)) return true;
    documentName = fromHistory;
    return false;
}

// The items whose enabling differs between the offline and the online state.
constexpr int onlineOnlyCommands[] = {cmdDisconnect, cmdRead,       cmdWrite,
                                      cmdRunStop,    cmdChangeMode, cmdReceiveMonitor};

// The connect item is the opposite of all the others. cmdFlashWrite is left out because it follows
// the loading of a library, not the link.
void setMenuState(ui::Window& main, bool online) {
    ui::enableMenuItem(main, cmdConnect, !online);
    for (int id : onlineOnlyCommands) ui::enableMenuItem(main, id, online);
    ui::enableMenuPopup(main, onlineMenuIndex, flashPopupPosition, online);
}

bool haveDocument() { return workImage && savedImage; }

void deferredInit(ui::Window& main) {
    // These records and the dialog request are set before the images are allocated, because the
    // monitor commands work without a document too.
    monitorGateParams = MonitorGateParams{0, Side::rs232};
    monitorLineParams = MonitorLineParams{2, 0, 0, 1};
    prepareFrameFileDialog();
    ui::loadAccelerators(main, "FrEditorAcc");
    // Without both copies the window stays up with no document; the commands that need
    // one do nothing (see haveDocument).
    if (!allocateImages()) return;
    // Must come before openStartDocument, which saves the name read here and puts it back on
    // failure.
    readHistoryFile();
    // Tries three sources in turn: the start document, then the history file's document if it has
    // a name, then a new document. Each one leaves its result in savedImage, which the next line
    // copies.
    if (!openStartDocument(main) && (isUntitled() || !readFrameFile(main))) applyNewDocument();
    copySavedToWork();
    // Reads the channel side from workImage, so the copy above has to come first.
    fillBasicParameterLists(main);
    // Rows "00", "01" and so on make the row index equal to the station number, which is how
    // imageToControls and controlsToImage use it.
    for (int i = 0; i < stationCount; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d", i);
        ui::addItem(main, stationList, text);
    }
    ui::setSelection(main, stationList, 0);
    ui::setTextLimit(main, initCommandEdit, static_cast<int>(initCommandMax));
    imageToControls(main);
    setWindowTitle(main, mainCaption);
    ui::setFocus(main, stationList);
    setMenuState(main, false);
    ui::enableMenuItem(main, cmdFlashWrite, false);
    updateStatusBar(main);
}

void closeProcedure(ui::Window& main) {
    if (haveDocument()) {
        // Brings edits still held only by the panel into workImage; otherwise the comparison would
        // miss them and they would be lost without a question.
        controlsToImage(main);
        // Cancel, or a save that did not succeed, leaves the window open.
        if (!imagesEqual() && !askToSaveChanges(main, SaveQuestionForm::Close)) return;
    }
    ui::destroyWindow(main);
}

void shutdown() {
    // A port left open would stay locked for other programs after the editor has gone.
    closeLinkPort();
    releaseLoadedLibrary();
    freeImages();
    writeHistoryFile();
    ui::postQuit(0);
}

// Tab moves through the panel in this fixed order; anywhere else it beeps.
constexpr int focusCycle[] = {stationList, typeList,    baudList,         dataBitList,
                              parityList,  stopBitList, monitor4x32Radio, monitor16x20Radio,
                              rs232Radio,  rs422Radio,  frameList};

// Moves the focus step places along the cycle (1 forwards, -1 backwards).
void moveFocus(ui::Window& main, int step) {
    const int current = ui::focusId(main);
    constexpr int n = static_cast<int>(std::size(focusCycle));
    for (int i = 0; i < n; ++i)
        if (focusCycle[i] == current) {
            // Adding n keeps the index from going negative, since -1 % 11 is -1 in C++. With 11
            // entries, going back from stationList gives (0 - 1 + 11) % 11 = 10, the frame list,
            // and going forwards from there gives 22 % 11 = 0.
            ui::setFocus(main, focusCycle[(i + step + n) % n]);
            return;
        }
    ui::beep();
}

// The set-up dialog and the monitor get the same pointer, so the monitor works with the settings
// just confirmed. It opens only when the set-up dialog returns 1.
void receiveMonitor(ui::Window& main) {
    const auto param = ui::pointerParam(&monitorGateParams);
    if (ui::runModal(&main, "MONITORGATE", MONITORDLG, param) == 1)
        ui::runModal(&main, "MONITOR2", MONITORPROC, param);
}

void sendMonitor(ui::Window& main) {
    // The line window command uses this same record, so a change made in this set-up also applies
    // there.
    const auto param = ui::pointerParam(&monitorLineParams);
    const int result = ui::runModal(&main, "MTR2PARA", MONITOR2PARA, param);
    if (result != 0) ui::runModal(&main, "MONITOR2", MONITORPROC2, param);
}

// Commands that read or change the document; they need both copies.
bool documentCommand(ui::Window& main, const ui::Event& e) {
    switch (e.id) {
    case cmdNew:
        fileNew(main);
        return true;
    case cmdOpen:
        fileOpen(main);
        return true;
    case cmdSave:
        fileSave(main);
        return true;
    case cmdSaveAs:
        fileSaveAs(main);
        return true;
    case cmdRead:
        // The panel holds the newest values, so they are stored in workImage before the transfer
        // dialog runs.
        controlsToImage(main);
        ui::runModal(&main, "COMMREAD", COMM_READ);
        return true;
    case cmdWrite:
        controlsToImage(main);
        // Sending uses the same dialog template as reading; only the procedure differs.
        ui::runModal(&main, "COMMREAD", COMM_WRITE);
        return true;
    case cmdDelete:
        deleteSelectedFrame(main);
        return true;
    case cmdEnter:
        openSelectedFrame(main);
        return true;
    case frameList:
        onFrameListCommand(main, e.code);
        return true;
    case typeList:
        onTypeListCommand(main);
        return true;
    case rs232Radio:
        onRs232Clicked(main);
        return true;
    case rs422Radio:
        onRs422Clicked(main);
        return true;
    default:
        return false;
    }
}

bool command(ui::Window& main, const ui::Event& e) {
    switch (e.id) {
    case cmdExit:
        // Exit takes the same path as the close box, so the save question is asked here too.
        sendEvent(main, ui::Event{ui::EventType::Close});
        return true;
    case cmdOpenLib:
        // A cancelled or failed opening leaves the item as it was, so it is never disabled here.
        if (openLibrary(main)) ui::enableMenuItem(main, cmdFlashWrite, true);
        return true;
    case cmdConnect:
        // The menu changes only when the command reports success; a failed connection leaves the
        // offline items in place.
        if (connectCommand(main)) setOnlineMenuState(main);
        return true;
    case cmdDisconnect:
        if (disconnectCommand(main)) setOfflineMenuState(main);
        return true;
    case cmdRunStop:
        ui::runModal(&main, "COMMOCHANGE", COMM_OCHANGE);
        return true;
    case cmdChangeMode:
        ui::runModal(&main, "DlgSetMode", DLGPROCSETMODE);
        return true;
    case cmdFlashInfo:
        ui::runModal(&main, "DlgSysInfo", DLGPROCSYSINFO);
        return true;
    case cmdFlashWrite:
        ui::runModal(&main, "DlgWriteLib", DLGPROCLIBWRITE);
        return true;
    case cmdPort:
        ui::runModal(&main, "PORT", COMPORT);
        return true;
    case cmdReceiveMonitor:
        receiveMonitor(main);
        return true;
    case cmdSendMonitor:
        sendMonitor(main);
        return true;
    case cmdLineWindow:
        openLineWindow(main, monitorLineParams);
        return true;
    case cmdAbout:
        ui::runModal(&main, "AboutBox", ABOUT);
        return true;
    case cmdTab:
        moveFocus(main, 1);
        return true;
    case cmdBackTab:
        moveFocus(main, -1);
        return true;
    default:
        // Without both copies these commands return as unhandled, so the functions behind them may
        // use the images without a check.
        return haveDocument() && documentCommand(main, e);
    }
}

}  // namespace

void setOnlineMenuState(ui::Window& main) { setMenuState(main, true); }
void setOfflineMenuState(ui::Window& main) { setMenuState(main, false); }

// The main window's procedure: its deferred initialisation, the documents received and the link
// lost, the close box, shutdown at its destruction, and the commands of its menu and panels.
bool WNDPROC(ui::Window& main, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Create:
        // Posted, not called, so that the initialisation runs from the message loop, once the
        // window has been created.
        ui::postEvent(main, ui::Event{ui::EventType::User, 0, ui::Notify::None, 0, WM_DEFERRED_INIT});
        return true;
    case ui::EventType::User:
        if (e.message == WM_DEFERRED_INIT) {
            deferredInit(main);
            return true;
        }
        if (e.message == WM_DOCUMENT_RECEIVED) {
            // The panel is filled from workImage, so the received document must be there before
            // this message is handled.
            imageToControls(main);
            updateStatusBar(main);
            return true;
        }
        if (e.message == WM_LINK_LOST) {
            // Losing the link changes only the menu and the status bar; the document and its
            // unsaved edits stay.
            setOfflineMenuState(main);
            updateStatusBar(main);
            return true;
        }
        return false;
    case ui::EventType::Close:
        closeProcedure(main);
        return true;
    case ui::EventType::Destroy:
        shutdown();
        return true;
    case ui::EventType::Command: {
        const bool handled = command(main, e);
        // The command may have been Exit, which can destroy the window and free the images before
        // it returns, so both are checked before the status bar is touched.
        if (ui::isWindowAlive(&main) && haveDocument()) updateStatusBar(main);
        return handled;
    }
    default:
        return false;
    }
}

// Names such as startDocument and monitorGateParams are references into these records, so each
// record is reset in place and the references stay valid.
void resetProgramState() {
    documentState.reset();
    linkState.reset();
    editorState.reset();
    monitorState.reset();
    flashState.reset();
    appState.reset();
    settingsState.reset();
    comm::commState.reset();
    ui::uiState.reset();
}

ui::Window* createApplicationWindow(const std::string& document) {
    // Stored before the window exists, because the initialisation posted at its creation reads it.
    // An empty argument also clears a name left from an earlier call.
    startDocument = document;
    return ui::createMainWindow("FrEditor", WNDPROC);
}

// The program: the main window, then the message loop until the window's procedure posts quit.
int WinMain(const std::string& commandLine) {
    if (!createApplicationWindow(commandLine)) return 0;
    return ui::runMainLoop();
}

}  // namespace vorn
