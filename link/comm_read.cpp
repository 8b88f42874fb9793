// Online > Read: COMM_READ, the Read procedure of the dialog "COMMREAD", and the receptions.
#include "link/comm_read.h"

#include <cstdio>

#include "document/frame_image.h"
#include "link/block_receive.h"
#include "link/comm_read_dialog.h"
#include "link/link_reports.h"
#include "resources/comm_read_ids.h"

namespace vorn {

using namespace commread;

namespace {

void readCommand(ui::Window& dlg) {
    // Fills the lasting readTarget, from which COMM_READ sets up the dialog the next time.
    readCommReadDialog(dlg, readTarget);
    static constexpr const char* questions[] = {
        "Read basic parameters in link%d into file[%s]?",
        "Read frame data in link%d into file[%s]?",
        "Read basic parameters and frame data in link%d into file[%s]?",
    };
    const int option = readTarget.option;
    char text[192];
    // option must be 1 to 3 here, as it picks the question. snprintf cuts the text to 191
    // characters, so a long path cannot overrun the buffer.
    std::snprintf(text, sizeof text, questions[option - 1], readTarget.slot, currentDocumentPath().c_str());
    if (!confirmTransfer(dlg, text, "Read")) return;
    bool ok = false;
    if (option == 1) ok = receiveBasicParams(dlg, readTarget);
    if (option == 2) ok = receiveFrameData(dlg, readTarget);
    // The frame data is requested only after the basic parameters have arrived; each part shows
    // its own "Completed." message.
    if (option == 3) ok = receiveBasicParams(dlg, readTarget) && receiveFrameData(dlg, readTarget);
    if (!ok) return;
    // The document takes over the channel it was read from, since a Write picks its channel from
    // this field.
    workImage->basic.channelSide = sideNumber(readTarget.side);
    if (dlg.owner)
        ui::sendEvent(*dlg.owner,
                      ui::Event{ui::EventType::User, 0, ui::Notify::None, 0, WM_DOCUMENT_RECEIVED});
}

}  // namespace

// The side picks the area code. receiveBlocks has shown any message by the time it returns false,
// so none is added here.
bool receiveBasicParams(ui::Window& owner, const LinkTarget& t) {
    if (!receiveBlocks(owner, t.slot, basicAreaFor(t.side))) return false;
    inform(owner, "Completed.", "Receive Basic Parameters");
    return true;
}

bool receiveFrameData(ui::Window& owner, const LinkTarget& t) {
    if (!receiveBlocks(owner, t.slot, frameAreaFor(t.side))) return false;
    inform(owner, "Completed.", "Receive Frame Data");
    return true;
}

// Init runs the shared set-up first and then sets the channel radios, which stay open to the user
// here while Write locks them.
bool COMM_READ(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        initCommReadDialog(dlg, "Read", readTarget);
        ui::setChecked(dlg, rs232Radio, readTarget.side == Side::rs232);
        ui::setChecked(dlg, rs422Radio, readTarget.side != Side::rs232);
        return true;
    case ui::EventType::Destroy:
        return true;
    case ui::EventType::Command:
        return commReadDialogCommand(dlg, e, readCommand);
    default:
        return false;
    }
}

}  // namespace vorn
