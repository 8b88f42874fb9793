// vornlink write, read, run and stop: the editor's Write, Read All and Change Run/Stop.
#include <cstdio>

#include "cli/frame_files.h"
#include "cli/link_session.h"
#include "cli/output.h"
#include "cli/vornlink.h"
#include "document/download_layout.h"
#include "document/frame_file.h"
#include "document/reserved_names.h"
#include "link/comm_read.h"
#include "link/comm_write.h"
#include "link/connection.h"
#include "link/download_image.h"
#include "link/link_reports.h"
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

// As the editor's Write: "frame.dwn" built in the current directory first, then the channel of
// the document stopped without a question, then the basic parameters and/or the frame data. The
// channel stays stopped.
//
// --side only confirms the document's channel: the editor's Write follows the document, and
// switching its channel resets the link type and may drop the baud rate, which a command line
// should not do unseen. A side that disagrees is refused before anything is sent.
int writeCommand(const Invocation& inv, const Streams& s) {
    if (!prepareDocument() || !loadDocument(inv.file, s)) return exitFailed;
    // As the editor's panel reads the channel buttons: any side but 232 is the RS422 side.
    const Side side = workImage->basic.channelSide == Side::rs232 ? Side::rs232 : Side::rs422;
    if (inv.side && *inv.side != side) {
        std::fprintf(s.err,
                     "vornlink: --side %s disagrees with the document, which is for the %s: a Write follows "
                     "the document's channel (switch the channel in the document first)\n",
                     *inv.side == Side::rs232 ? "rs232" : "rs422",
                     side == Side::rs232 ? "RS232 side" : "RS422 side");
        return exitUsage;
    }
    selectPort(inv.port);
    const LinkTarget target{static_cast<std::uint16_t>(inv.slot), side, optionOf(inv.what)};
    return runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string&) {
        return writeDocument(owner, target, interrupted);
    });
}

// As the editor's Read All into a new document, then its Save As: the channel side read, the
// immediate responses checked and the layout computed, the file written with the port factor of
// the port used.
int readCommand(const Invocation& inv, const Streams& s) {
    // Refused before the module is asked for anything, as the save would refuse it after.
    if (isReservedDeviceName(inv.output) || !outputCanBeWritten(inv.output))
        return failBeforeWork(s, "File Save Error", "Can't save the frame file. (" + inv.output + ")");
    if (!prepareDocument()) return exitFailed;
    selectPort(inv.port);
    const LinkTarget target{static_cast<std::uint16_t>(inv.slot), inv.side.value_or(Side::rs232), 3};
    return runSession(inv, s, Link::connected, [&](ui::Window& owner, std::string&) {
        if (!receiveBasicParams(owner, target) || interrupted() || !receiveFrameData(owner, target))
            return false;
        workImage->basic.channelSide = sideNumber(target.side);
        if (!checkImmediateResponses(owner)) return false;
        layoutDownloadImage();
        const auto file = frameFileBytes(*workImage, comPortIndex);
        if (writeOutput(inv.output, file.get(), sizeof *file, s)) return true;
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
