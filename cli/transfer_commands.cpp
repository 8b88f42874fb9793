// vornlink write, read, run and stop: the editor's Write, Read All and Change Run/Stop.
#include "cli/frame_files.h"
#include "cli/link_session.h"
#include "cli/vornlink.h"
#include "document/download_layout.h"
#include "document/frame_file.h"
#include "link/connection.h"
#include "link/download_image.h"
#include "link/link_reports.h"
#include "link/read_write.h"
#include "link/run_stop.h"
#include "platform/ui/console.h"

namespace vorn::cli {
namespace {

std::uint16_t optionOf(const std::string& what) {
    if (what == "basic") return 1;
    if (what == "frames") return 2;
    return 3;
}

bool interrupted() { return ui::console::interrupted(); }

}  // namespace

// As the editor's Write: the channel of the document (or the one given) is stopped without a
// question, then the basic parameters and/or the frame data go, "frame.dwn" written in the
// current directory on the way. The channel stays stopped.
int writeCommand(const Invocation& inv, const Streams& s) {
    if (!prepareDocument() || !loadDocument(inv.file, s)) return exitFailed;
    selectPort(inv.port);
    const Side side = inv.side.value_or(static_cast<Side>(std::uint16_t{workImage->basic.channelSide}));
    const LinkTarget target{static_cast<std::uint16_t>(inv.slot), side, optionOf(inv.what)};
    return runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string&) {
        if (!stopChannel(owner, target, false) || interrupted()) return false;
        if (target.option == 1) return transferBasicParams(owner, target);
        if (target.option == 2) return transferFrameData(owner, target);
        return transferBasicParams(owner, target) && !interrupted() && transferFrameData(owner, target);
    });
}

// As the editor's Read All into a new document, then its Save As: the channel side read, the
// immediate responses checked and the layout computed, the file written with the port factor of
// the port used.
int readCommand(const Invocation& inv, const Streams& s) {
    if (!prepareDocument()) return exitFailed;
    selectPort(inv.port);
    const LinkTarget target{static_cast<std::uint16_t>(inv.slot), inv.side.value_or(Side::rs232), 3};
    return runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string&) {
        if (!receiveBasicParams(owner, target) || interrupted() || !receiveFrameData(owner, target))
            return false;
        workImage->basic.channelSide = sideNumber(target.side);
        if (!checkImmediateResponses(owner)) return false;
        layoutDownloadImage();
        if (saveFrameFile(inv.output, *workImage, comPortIndex)) return true;
        ui::messageBox(&owner, "Can't save the frame file.", "File Save Error", ui::Icon::Exclamation,
                       ui::Buttons::Ok);
        return false;
    });
}

// Change Run/Stop without its question, with its "OK !!".
int runStopCommand(const Invocation& inv, const Streams& s) {
    if (!prepareDocument()) return exitFailed;
    selectPort(inv.port);
    const LinkTarget target{static_cast<std::uint16_t>(inv.slot), inv.side.value_or(Side::rs232), 1};
    const bool run = inv.command == Command::run;
    return runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string&) {
        if (!(run ? runChannel(owner, target) : stopChannel(owner, target, false))) return false;
        inform(owner, "OK !!", run ? "Start" : "Stop");
        return true;
    });
}

}  // namespace vorn::cli
