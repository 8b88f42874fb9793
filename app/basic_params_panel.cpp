/*
 * Moves the basic parameters between workImage and the controls of the main window's panel.
 * imageToControls fills the controls and controlsToImage reads them back, so most edits reach the
 * image only when the latter runs; code that compares, saves or sends the document calls it first.
 * The channel side is the exception: the click handlers store it at once, because it decides the
 * type list, the 76800 baud row and the use of the init command.
 */
#include "app/basic_params_panel.h"

#include "app/frame_list.h"
#include "document/frame_image.h"
#include "resources/main_window_ids.h"

namespace vorn {

using namespace mainwindow;

namespace {

constexpr const char* baudRates[] = {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"};
constexpr const char* rs422Baud = "76800";
constexpr int rs422BaudIndex = 8;
constexpr int dialUpType = 1;  // Type list index of the dial-up modem

void fillTypes(ui::Window& main, std::initializer_list<const char*> types) {
    ui::clearItems(main, typeList);
    int i = 0;
    for (const char* t : types) ui::insertItem(main, typeList, i++, t);
}

void enableInitCommand(ui::Window& main, bool on) {
    ui::setEnabled(main, initCommandLabel, on);
    ui::setEnabled(main, initCommandEdit, on);
}

// Unpacks the serial word: bits 0 to 3 are the baud list index, 0x10 means 8 data bits, 0x20 turns
// parity on, 0x40 with it makes it even, and 0x80 means 2 stop bits. For example, 0x75 shows 9600,
// 8, Even, 1.
void showSerialSetting(ui::Window& main, std::uint16_t s) {
    if (s == noSerialSetting) {
        for (int id : {baudList, dataBitList, parityList, stopBitList}) ui::setSelection(main, id, -1);
        return;
    }
    ui::setSelection(main, baudList, s & 0x0F);
    ui::setSelection(main, dataBitList, (s & 0x10) ? 1 : 0);
    const bool odd = (s & 0x20) && !(s & 0x40);
    const bool even = (s & 0x20) && (s & 0x40);
    ui::setSelection(main, parityList, odd ? 1 : even ? 2 : 0);
    ui::setSelection(main, stopBitList, (s & 0x80) ? 1 : 0);
}

// The reverse of showSerialSetting: 19200 (index 6), 7 data bits, Odd and 2 stop bits give 0x06 |
// 0x20 | 0x80 = 0xA6. Four lists without a selection give noSerialSetting, so an unset word
// survives the trip through the panel.
std::uint16_t packSerialSetting(ui::Window& main) {
    const int b = ui::selection(main, baudList);
    const int d = ui::selection(main, dataBitList);
    const int p = ui::selection(main, parityList);
    const int s = ui::selection(main, stopBitList);
    if (b == -1 && d == -1 && p == -1 && s == -1) return noSerialSetting;
    // An empty list reads as -1, which counts as "not the first entry" for the bit fields.
    auto word = static_cast<std::uint16_t>(b);
    if (d != 0) word |= 0x10;
    if (p == 1) word |= 0x20;
    if (p == 2) word |= 0x60;
    if (s != 0) word |= 0x80;
    return word;
}

}  // namespace

void fillBasicParameterLists(ui::Window& main) {
    static constexpr struct {
        int id;
        const char* text;
    } captions[] = {
        {stationLabel, "Station: "},         {typeLabel, "Type: "},
        {basicGroup, "Basic Parameters"},    {baudLabel, "Baud Rate:"},
        {dataBitLabel, "Data Bit: "},        {parityLabel, "Parity: "},
        {stopBitLabel, "Stop Bit: "},        {channelGroup, "Channel"},
        {rs232Radio, "RS232 side"},          {rs422Radio, "RS422 side"},
        {frameListLabel, "Frame List"},      {frameInfoGroup, "Frame Informations"},
        {initCommandLabel, "Init Command:"}, {monitorEntryGroup, "Monitor Entry"},
        {monitor4x32Radio, "4x32"},          {monitor16x20Radio, "16x20"},
    };
    for (const auto& c : captions) ui::setText(main, c.id, c.text);
    for (int i = 0; i < 8; ++i) ui::insertItem(main, baudList, i, baudRates[i]);
    if (workImage->basic.channelSide == Side::rs422)
        ui::insertItem(main, baudList, rs422BaudIndex, rs422Baud);
    for (const char* t : {"7", "8"}) ui::addItem(main, dataBitList, t);
    for (const char* t : {"None", "Odd", "Even"}) ui::addItem(main, parityList, t);
    for (const char* t : {"1", "2"}) ui::addItem(main, stopBitList, t);
}

void imageToControls(ui::Window& main) {
    const BasicParams& b = workImage->basic;
    ui::setSelection(main, stationList, b.stationNo);
    ui::setChecked(main, monitor4x32Radio, b.monitorEntry == 0);
    ui::setChecked(main, monitor16x20Radio, b.monitorEntry != 0);
    ui::clearItems(main, typeList);
    // Row 8 belongs to RS422 alone. Removing it here and inserting it again below avoids a second
    // 76800 row when one RS422 document follows another.
    ui::deleteItem(main, baudList, rs422BaudIndex);
    if (b.channelSide == Side::rs232) {
        fillTypes(main, {"Null Modem", "Dial-Up Modem", "Dedicated Modem"});
    } else {
        fillTypes(main, {"RS 422", "RS 485"});
        ui::insertItem(main, baudList, rs422BaudIndex, rs422Baud);
    }
    // linkType counts from 1, the list from 0: linkType 2 selects row 1, which is the dial-up
    // modem on RS232 but RS 485 on RS422. The init command therefore depends on the side as well
    // as on the type.
    ui::setSelection(main, typeList, b.linkType - 1);
    ui::setText(main, initCommandEdit, fieldText(b.initCommand));
    enableInitCommand(main, b.linkType == 2 && b.channelSide == Side::rs232);
    rebuildFrameList(main);
    // Must follow the change of the baud list: a word with 8 in its low bits selects the 76800
    // row, which has to exist by then.
    showSerialSetting(main, b.serialSetting);
    ui::setChecked(main, rs232Radio, b.channelSide == Side::rs232);
    ui::setChecked(main, rs422Radio, b.channelSide == Side::rs422);
}

void controlsToImage(ui::Window& main) { controlsToImage(main, *workImage); }

void controlsToImage(ui::Window& main, FrameFileImage& image) {
    BasicParams& b = image.basic;
    b.stationNo = static_cast<std::uint8_t>(ui::selection(main, stationList));
    b.monitorEntry = ui::isChecked(main, monitor4x32Radio) ? 0 : 1;
    b.linkType = static_cast<std::uint16_t>(ui::selection(main, typeList) + 1);
    // For any other type or side the image keeps the init command it had. The side tested is the
    // one already in the image; in workImage the radio handlers keep it current.
    if (b.linkType == 2 && b.channelSide == Side::rs232)
        setFieldText(b.initCommand, ui::getText(main, initCommandEdit));
    b.serialSetting = packSerialSetting(main);
    b.channelSide = sideNumber(ui::isChecked(main, rs232Radio) ? Side::rs232 : Side::rs422);
}

void onTypeListCommand(ui::Window& main) {
    enableInitCommand(
        main, ui::selection(main, typeList) == dialUpType && workImage->basic.channelSide == Side::rs232);
}

void onRs232Clicked(ui::Window& main) {
    ui::setChecked(main, rs232Radio, true);
    ui::setChecked(main, rs422Radio, false);
    // A click on the side already in force stops here, so the Type list keeps its selection.
    if (workImage->basic.channelSide != Side::rs422) return;
    workImage->basic.channelSide = sideNumber(Side::rs232);
    // This spelling of the dial-up entry is what the list shows after a switch.
    fillTypes(main, {"Null Modem", "Dial-up Modem", "Dedicated Modem"});
    // Row 0 is not the dial-up modem, and the init command was already disabled under RS422, so it
    // needs no change here.
    ui::setSelection(main, typeList, 0);
    ui::deleteItem(main, baudList, rs422BaudIndex);
}

void onRs422Clicked(ui::Window& main) {
    ui::setChecked(main, rs232Radio, false);
    ui::setChecked(main, rs422Radio, true);
    if (workImage->basic.channelSide != Side::rs232) return;
    workImage->basic.channelSide = sideNumber(Side::rs422);
    fillTypes(main, {"RS 422", "RS 485"});
    ui::setSelection(main, typeList, 0);
    enableInitCommand(main, false);
    ui::insertItem(main, baudList, rs422BaudIndex, rs422Baud);
}

}  // namespace vorn
