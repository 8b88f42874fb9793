// The main window template "FrEditor", its menu "FrEditorMenu" and accelerators "FrEditorAcc".
#include "platform/ui/templates.h"
#include "resources/main_window_ids.h"

namespace vorn::mainwindow {
namespace {

using ui::ControlKind;
namespace st = ui::style;

// Order matters for the radios: each pair opens with st::group and is closed by the next flagged
// control, the Basic Parameters box for the channel and the Frame List label for the monitor
// entry. The ids 156 to 163 must stay consecutive, because segment i is found as 155 + i: SG1 is
// 156 and SG8 is 163. The monitor entry radios are 172 and 174 with the type list at 173 between
// them, so they cannot be handled as an id range.
constexpr ui::ControlTemplate controls[] = {
    {ControlKind::Frame, clientFrame, "", 1, 1, 308, 209},
    // Channel
    {ControlKind::GroupBox, channelGroup, "Channel", 6, 3, 300, 25},
    {ControlKind::RadioButton, rs232Radio, "RS232 side", 68, 11, 52, 12, st::group},
    {ControlKind::RadioButton, rs422Radio, "RS422 side", 174, 11, 50, 12},
    // Basic parameters
    {ControlKind::GroupBox, basicGroup, "Basic Parameters", 6, 35, 300, 66, st::group},
    {ControlKind::Label, stationLabel, "Station: ", 12, 48, 28, 8},
    {ControlKind::DropDownList, stationList, "", 40, 46, 32, 156, st::vScroll},
    {ControlKind::Label, typeLabel, "Type:", 80, 48, 20, 8},
    {ControlKind::DropDownList, typeList, "", 101, 46, 70, 41},
    {ControlKind::Label, initCommandLabel, "Init Command:", 177, 48, 48, 9},
    {ControlKind::Edit, initCommandEdit, "", 227, 46, 75, 12, st::autoHScroll},
    {ControlKind::Label, baudLabel, "Baud Rate:", 12, 68, 40, 8},
    {ControlKind::DropDownList, baudList, "", 52, 66, 45, 115, st::vScroll},
    {ControlKind::Label, dataBitLabel, "Data Bit:", 128, 68, 32, 8},
    {ControlKind::DropDownList, dataBitList, "", 161, 65, 34, 42},
    {ControlKind::Label, parityLabel, "Parity:", 12, 85, 26, 8},
    {ControlKind::DropDownList, parityList, "", 52, 83, 45, 53},
    {ControlKind::Label, stopBitLabel, "Stop Bit:", 128, 84, 32, 8},
    {ControlKind::DropDownList, stopBitList, "", 161, 83, 34, 39},
    {ControlKind::GroupBox, monitorEntryGroup, "Monitor Entry", 225, 62, 64, 34},
    {ControlKind::RadioButton, monitor4x32Radio, " 4x32", 238, 72, 34, 10, st::group},
    {ControlKind::RadioButton, monitor16x20Radio, "16x20", 238, 82, 34, 12},
    // Frame list and information
    {ControlKind::Label, frameListLabel, "Frame List", 21, 107, 52, 8, st::group},
    {ControlKind::ListBox, frameList, "", 6, 119, 81, 84, st::notify | st::vScroll},
    {ControlKind::GroupBox, frameInfoGroup, "Frame Informations", 97, 113, 208, 88},
    {ControlKind::Label, directionLine, "Tx/Rx:  ", 98, 122, 88, 8},
    {ControlKind::Label, headerLine, "Header: ", 198, 121, 96, 8},
    {ControlKind::Label, 156, "SG1:", 99, 135, 88, 8},
    {ControlKind::Label, 157, "SG2:", 99, 148, 88, 8},
    {ControlKind::Label, 158, "SG3:", 99, 161, 88, 8},
    {ControlKind::Label, 159, "SG4:", 99, 175, 88, 8},
    {ControlKind::Label, 160, "SG5:", 198, 135, 98, 8},
    {ControlKind::Label, 161, "SG6:", 198, 147, 98, 8},
    {ControlKind::Label, 162, "SG7:", 198, 161, 98, 8},
    {ControlKind::Label, 163, "SG8:", 198, 175, 98, 8},
    {ControlKind::Label, tailLine, "Tailer:", 99, 188, 91, 8},
    {ControlKind::Label, bccLine, "BCC: ", 198, 188, 98, 8},
};
// This covers the controls only; a menu command that took a control's number would not be noticed
// here.
static_assert(ui::idsUnique(controls));

// The menu is attached by name, written FrEditorMenu here and FREDITORMENU in the menu template,
// so finding it depends on a lookup that ignores case.
constexpr ui::DialogTemplate frEditor{"FREDITOR", "Vorn Frame Editor", 0,       0, 310, 211, "Arial",
                                      10,         "FrEditorMenu",      controls};

using ui::MenuItem;
constexpr MenuItem separator{nullptr, 0, {}};
constexpr MenuItem fileItems[] = {
    {"&New\tCtrl+N", cmdNew, {}},
    {"&Open...\tCtrl+O", cmdOpen, {}},
    {"&Save\tCtrl+S", cmdSave, {}},
    {"Save &As...", cmdSaveAs, {}},
    separator,
    {"Open &Lib", cmdOpenLib, {}},
    separator,
    {"E&xit\tAlt-X", cmdExit, {}},
};
constexpr MenuItem flashItems[] = {{"&Information", cmdFlashInfo, {}}, {"&Write", cmdFlashWrite, {}}};
constexpr MenuItem onlineItems[] = {
    {"&Connect", cmdConnect, {}},
    {"&Disconnect", cmdDisconnect, {}},
    {"&Read", cmdRead, {}},
    {"&Write", cmdWrite, {}},
    {"Change &Run/Stop", cmdRunStop, {}},
    {"&Online Change Mode", cmdChangeMode, {}},
    separator,
    {"&Flash Memory", 0, flashItems},
};
constexpr MenuItem optionItems[] = {{"&Port", cmdPort, {}}};
constexpr MenuItem monitorItems[] = {{"&Receive Frame", cmdReceiveMonitor, {}},
                                     {"&Send Frame", cmdSendMonitor, {}},
                                     {nullptr, 0, {}},
                                     {"&Line...", cmdLineWindow, {}}};
constexpr MenuItem helpItems[] = {{"Vorn Frame Editor?", cmdAbout, {}}};
// Online must stay second, since onlineMenuIndex is 1 counted from 0. Option takes p as its
// mnemonic because Online already has o.
constexpr MenuItem bar[] = {
    {"&File", 0, fileItems},       {"&Online", 0, onlineItems}, {"O&ption", 0, optionItems},
    {"&Monitor", 0, monitorItems}, {"&Help", 0, helpItems},
};
constexpr ui::MenuTemplate frEditorMenu{"FREDITORMENU", bar};

// Enter, Tab, Shift+Tab and Delete have no menu entry, so this table is what turns them into
// commands.
constexpr ui::Accelerator accelerators[] = {
    {ui::Key::AltX, cmdExit},        {ui::Key::Enter, cmdEnter},   {ui::Key::Tab, cmdTab},
    {ui::Key::ShiftTab, cmdBackTab}, {ui::Key::Delete, cmdDelete}, {ui::Key::CtrlN, cmdNew},
    {ui::Key::CtrlO, cmdOpen},       {ui::Key::CtrlS, cmdSave},
};
constexpr ui::AcceleratorTable frEditorAcc{"FREDITORACC", accelerators};

// Objects in one file are constructed from top to bottom, so the window template is registered
// before the menu that it names.
const ui::Registered registeredTemplate{frEditor};
const ui::Registered registeredMenu{frEditorMenu};
const ui::Registered registeredAccelerators{frEditorAcc};

}  // namespace
}  // namespace vorn::mainwindow
