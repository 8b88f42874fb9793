// Online > Write: COMM_WRITE, the Write procedure of the dialog "COMMREAD", and the transfers.
#include "link/comm_write.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "document/frame_image.h"
#include "link/block_send.h"
#include "link/comm_read_dialog.h"
#include "link/download_image.h"
#include "link/link_reports.h"
#include "link/run_stop.h"
#include "resources/comm_read_ids.h"

namespace vorn {

using namespace commread;

namespace {

void writeCommand(ui::Window& dlg) {
    readCommReadDialog(dlg, writeTarget);
    // Replaces the side just read from the controls: the document decides the channel of a Write.
    writeTarget.side = static_cast<Side>(std::uint16_t{workImage->basic.channelSide});
    static constexpr const char* questions[] = {
        "Write basic parameters in file[%s] into link%d ?",
        "Write frame data in file[%s] into link%d ?",
        "Write basic parameters and frame data in file[%s] into link%d ?",
    };
    const int option = writeTarget.option;
    char text[192];
    // Path first, then slot, the reverse of Read's questions; the arguments must keep the order of
    // %s and %d.
    std::snprintf(text, sizeof text, questions[option - 1], currentDocumentPath().c_str(), writeTarget.slot);
    if (!confirmTransfer(dlg, text, "Write")) return;
    writeDocument(dlg, writeTarget);
}

// The two halves of transferFrameData: "frame.dwn" built, written and read back (nothing after
// its message), and those bytes sent.
std::optional<std::vector<std::uint8_t>> prepareFrameData(ui::Window& owner) {
    if (!buildDownloadImage(owner)) return std::nullopt;
    return readDownloadImage(owner);
}

bool sendFrameData(ui::Window& owner, const LinkTarget& t, const std::vector<std::uint8_t>& image) {
    if (!sendBlocks(owner, t.slot, frameAreaFor(t.side), image.data(), image.size())) return false;
    inform(owner, "Completed.", "Transfer Frame Data");
    return true;
}

}  // namespace

// Option 1 sends the basic parameters, 2 the frame data, any other value both. Once stopped, the
// channel is not started again here, whatever the result.
bool writeDocument(ui::Window& owner, const LinkTarget& t, const std::function<bool()>& stopped) {
    const bool frames = t.option != 1;
    const bool basic = t.option != 2;
    std::optional<std::vector<std::uint8_t>> image;
    // Assigns inside the condition: past this line image is filled whenever frames is true, which
    // the last line relies on when it dereferences it.
    if (frames && !(image = prepareFrameData(owner))) return false;
    // An empty function means that nobody asks to stop; it must be tested first, as calling it
    // would throw.
    const auto goOn = [&] { return !stopped || !stopped(); };
    if (!stopChannel(owner, t, false) || !goOn()) return false;
    if (basic && (!transferBasicParams(owner, t) || !goOn())) return false;
    // Without frames the work ends here as a success. stopped is not asked again once the frame
    // data is on its way.
    return !frames || sendFrameData(owner, t, *image);
}

// Sends the basic block straight out of workImage, so the memory layout of that stretch is what
// the module receives and cannot be rearranged freely.
bool transferBasicParams(ui::Window& owner, const LinkTarget& t) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(workImage) + basicBlockOffset;
    if (!sendBlocks(owner, t.slot, basicAreaFor(t.side), bytes, basicBlockSize)) return false;
    inform(owner, "Completed.", "Transfer Basic Parameters");
    return true;
}

// Does not stop the channel itself, unlike writeDocument.
bool transferFrameData(ui::Window& owner, const LinkTarget& t) {
    const auto image = prepareFrameData(owner);
    return image && sendFrameData(owner, t, *image);
}

bool COMM_WRITE(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init: {
        initCommReadDialog(dlg, "Write", writeTarget);
        // The channel of a Write always follows the document.
        const le16 side = workImage->basic.channelSide;
        // Each radio is compared by itself, so a stored side that is neither leaves both
        // unchecked.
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
