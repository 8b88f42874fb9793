// Online > Write: COMM_WRITE, the Write procedure of the dialog "COMMREAD", and the transfers.
#include <cstdio>

#include "document/frame_image.h"
#include "link/block_send.h"
#include "link/comm_read_dialog.h"
#include "link/download_image.h"
#include "link/link_reports.h"
#include "link/read_write.h"
#include "link/run_stop.h"
#include "resources/comm_read_ids.h"

namespace vorn {

using namespace commread;

namespace {

void writeCommand(ui::Window& dlg) {
    readCommReadDialog(dlg, writeTarget);
    writeTarget.side = static_cast<Side>(std::uint16_t{workImage->basic.channelSide});
    static constexpr const char* questions[] = {
        "Write basic parameters in file[%s] into link%d ?",
        "Write frame data in file[%s] into link%d ?",
        "Write basic parameters and frame data in file[%s] into link%d ?",
    };
    const int option = writeTarget.option;
    char text[192];
    std::snprintf(text, sizeof text, questions[option - 1], currentDocumentPath().c_str(), writeTarget.slot);
    if (!confirmTransfer(dlg, text, "Write")) return;
    if (!stopChannel(dlg, writeTarget, false)) return;
    if (option == 1) transferBasicParams(dlg, writeTarget);
    if (option == 2) transferFrameData(dlg, writeTarget);
    if (option == 3 && transferBasicParams(dlg, writeTarget)) transferFrameData(dlg, writeTarget);
}

}  // namespace

bool transferBasicParams(ui::Window& owner, const LinkTarget& t) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(workImage) + basicBlockOffset;
    if (!sendBlocks(owner, t.slot, basicAreaFor(t.side), bytes, basicBlockSize)) return false;
    inform(owner, "Completed.", "Transfer Basic Parameters");
    return true;
}

bool transferFrameData(ui::Window& owner, const LinkTarget& t) {
    if (!buildDownloadImage(owner)) return false;
    const auto image = readDownloadImage(owner);
    if (!image) return false;
    if (!sendBlocks(owner, t.slot, frameAreaFor(t.side), image->data(), image->size())) return false;
    inform(owner, "Completed.", "Transfer Frame Data");
    return true;
}

bool COMM_WRITE(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init: {
        initCommReadDialog(dlg, "Write", writeTarget);
        // The channel of a Write always follows the document.
        const le16 side = workImage->basic.channelSide;
        ui::setChecked(dlg, rs232Radio, side == Side::rs232);
        ui::setChecked(dlg, rs422Radio, side == Side::rs422);
        for (int id : {rs232Radio, rs422Radio, typeGroup}) ui::setEnabled(dlg, id, false);
        return true;
    }
    case ui::EventType::Destroy:
        return true;
    case ui::EventType::Command:
        return commReadDialogCommand(dlg, e, writeCommand);
    default:
        return false;
    }
}

}  // namespace vorn
