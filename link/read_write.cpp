/*
 * Moves basic parameters and frame data between the module and workImage, from one dialog that
 * serves both Read and Write. The two procedures share their set-up and buttons; the start button
 * copies the controls into readTarget or writeTarget, asks, and then runs the transfers the option
 * names. A Read ends by having the main window show the document again, while a Write needs the
 * channel stopped first.
 */
#include "link/read_write.h"

#include <cstdio>
#include <string>

#include "document/document_name.h"
#include "document/frame_image.h"
#include "link/block_receive.h"
#include "link/block_send.h"
#include "link/download_image.h"
#include "link/link_coding.h"
#include "link/run_stop.h"
#include "link/slot_list.h"
#include "resources/comm_read_ids.h"

namespace vorn {

using namespace commread;

// Null until the main window sets it; readCommand then skips the refresh.
void (*showReceivedDocument)(ui::Window& main) = nullptr;

namespace {

void completed(ui::Window& owner, const char* caption) { inform(owner, "Completed.", caption); }

std::string currentPath() { return std::string(fieldText(documentName.filePath)); }

// Checks exactly one type radio, since an option other than 1 or 2 counts as all. The channel
// radios are left to the callers, which take the side from different places.
void initCommon(ui::Window& dlg, const char* name, const LinkTarget& t) {
    ui::setText(dlg, startButton, name);
    setWindowTitle(dlg, name);
    fillSlotList(dlg, slotList, t.slot);
    ui::setFocus(dlg, slotList);
    ui::setChecked(dlg, basicRadio, t.option == 1);
    ui::setChecked(dlg, framesRadio, t.option == 2);
    ui::setChecked(dlg, allRadio, t.option != 1 && t.option != 2);
}

// Stores the choice before the question is asked, so declining still keeps it in the target. Side
// is 232 only when that radio alone is checked; both or neither give 422.
void readControls(ui::Window& dlg, LinkTarget& t) {
    t.slot = static_cast<std::uint16_t>(ui::selection(dlg, slotList));
    t.side = ui::isChecked(dlg, rs232Radio) && !ui::isChecked(dlg, rs422Radio) ? 232 : 422;
    const bool basic = ui::isChecked(dlg, basicRadio);
    const bool frames = ui::isChecked(dlg, framesRadio);
    const bool all = ui::isChecked(dlg, allRadio);
    // The bools add up as integers: two checked radios give 2 and none gives 0, and in both cases
    // the earlier option stays.
    if (basic + frames + all != 1) return;
    t.option = basic ? 1 : frames ? 2 : 3;
}

bool ask(ui::Window& dlg, const char* text, const char* caption) {
    return ui::messageBox(&dlg, text, caption, ui::Icon::Question, ui::Buttons::OkCancel) == ui::idOk;
}

void readCommand(ui::Window& dlg) {
    readControls(dlg, readTarget);
    static constexpr const char* questions[] = {
        "Read basic parameters in link%d into file[%s]?",
        "Read frame data in link%d into file[%s]?",
        "Read basic parameters and frame data in link%d into file[%s]?",
    };
    const int option = readTarget.option;
    char text[192];
    // The frames radio gives option 2 and so questions[1]; snprintf cuts an overlong path to fit
    // the buffer.
    std::snprintf(text, sizeof text, questions[option - 1], readTarget.slot, currentPath().c_str());
    if (!ask(dlg, text, "Read")) return;
    bool ok = false;
    if (option == 1) ok = receiveBasicParams(dlg, readTarget);
    if (option == 2) ok = receiveFrameData(dlg, readTarget);
    // The && asks for the frames only once the basic parameters have arrived.
    if (option == 3) ok = receiveBasicParams(dlg, readTarget) && receiveFrameData(dlg, readTarget);
    if (!ok) return;
    // A later Write takes its side from here, so the document must remember the channel it was
    // read from.
    workImage->basic.channelSide = readTarget.side;
    if (showReceivedDocument && dlg.owner) showReceivedDocument(*dlg.owner);
}

void writeCommand(ui::Window& dlg) {
    readControls(dlg, writeTarget);
    // Replaces the side that readControls took from the disabled radios.
    writeTarget.side = workImage->basic.channelSide;
    static constexpr const char* questions[] = {
        "Write basic parameters in file[%s] into link%d ?",
        "Write frame data in file[%s] into link%d ?",
        "Write basic parameters and frame data in file[%s] into link%d ?",
    };
    const int option = writeTarget.option;
    char text[192];
    std::snprintf(text, sizeof text, questions[option - 1], currentPath().c_str(), writeTarget.slot);
    if (!ask(dlg, text, "Write")) return;
    // Passing false skips a second question; no block is sent unless the module acknowledged the
    // Stop.
    if (!stopChannel(dlg, writeTarget, false)) return;
    if (option == 1) transferBasicParams(dlg, writeTarget);
    if (option == 2) transferFrameData(dlg, writeTarget);
    if (option == 3 && transferBasicParams(dlg, writeTarget)) transferFrameData(dlg, writeTarget);
}

// Starting leaves the dialog open, so further transfers can follow; only the cancel commands end
// it.
bool commonCommand(ui::Window& dlg, const ui::Event& e, void (*start)(ui::Window&)) {
    switch (e.id) {
    case startButton:
        start(dlg);
        return true;
    case cancelButton:
    case ui::idCancel:
        ui::endDialog(dlg, 1);
        return true;
    default:
        return false;
    }
}

}  // namespace

bool receiveBasicParams(ui::Window& owner, const LinkTarget& t) {
    if (!receiveBlocks(owner, t.slot, basicAreaFor(t.side))) return false;
    completed(owner, "Receive Basic Parameters");
    return true;
}

bool receiveFrameData(ui::Window& owner, const LinkTarget& t) {
    if (!receiveBlocks(owner, t.slot, frameAreaFor(t.side))) return false;
    completed(owner, "Receive Frame Data");
    return true;
}

// Sends the bytes straight out of workImage, so the field layout from basicBlockOffset on is the
// transmitted format and moving a field there changes it.
bool transferBasicParams(ui::Window& owner, const LinkTarget& t) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(workImage) + basicBlockOffset;
    if (!sendBlocks(owner, t.slot, basicAreaFor(t.side), bytes, basicBlockSize)) return false;
    completed(owner, "Transfer Basic Parameters");
    return true;
}

// The image is built first and then read back, and both steps must succeed before a block goes
// out.
bool transferFrameData(ui::Window& owner, const LinkTarget& t) {
    if (!buildDownloadImage(owner)) return false;
    const auto image = readDownloadImage(owner);
    if (!image) return false;
    if (!sendBlocks(owner, t.slot, frameAreaFor(t.side), image->data(), image->size())) return false;
    completed(owner, "Transfer Frame Data");
    return true;
}

bool COMM_READ(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        initCommon(dlg, "Read", readTarget);
        ui::setChecked(dlg, rs232Radio, readTarget.side == 232);
        ui::setChecked(dlg, rs422Radio, readTarget.side != 232);
        return true;
    case ui::EventType::Destroy:
        return true;
    case ui::EventType::Command:
        return commonCommand(dlg, e, readCommand);
    default:
        return false;
    }
}

bool COMM_WRITE(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init: {
        initCommon(dlg, "Write", writeTarget);
        // The channel of a Write always follows the document.
        const std::uint16_t side = workImage->basic.channelSide;
        ui::setChecked(dlg, rs232Radio, side == 232);
        ui::setChecked(dlg, rs422Radio, side == 422);
        for (int id : {rs232Radio, rs422Radio, typeGroup}) ui::setEnabled(dlg, id, false);
        return true;
    }
    case ui::EventType::Destroy:
        return true;
    case ui::EventType::Command:
        return commonCommand(dlg, e, writeCommand);
    default:
        return false;
    }
}

}  // namespace vorn
