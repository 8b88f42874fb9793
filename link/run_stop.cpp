/*
 * Sends Run and Stop requests for one channel of a slot and judges the answers. One helper does
 * the sending and waiting for both; runChannel and stopChannel add the sub-command, report a
 * time-out and leave any answer that came to finishShortExchange. The dialog keeps its choice in
 * runStopTarget, which outlives it and fills the controls at the next opening.
 */
#include "link/run_stop.h"

#include <cstdio>

#include "link/block_requests.h"
#include "link/connection.h"
#include "link/link_reports.h"
#include "link/slot_list.h"
#include "resources/run_stop_ids.h"

namespace vorn {

using namespace runstop;

namespace {

// The format must hold two %d, the side number first and the slot second.
bool confirm(ui::Window& owner, const char* format, const LinkTarget& t, const char* caption) {
    char text[96];
    std::snprintf(text, sizeof text, format, sideNumber(t.side), t.slot);
    return ui::messageBox(&owner, text, caption, ui::Icon::Question, ui::Buttons::OkCancel) == ui::idOk;
}

// One Run or Stop exchange; the answer is left in response. False on time-out.
bool exchange(char subCommand, const LinkTarget& t, ResponseBuffer& response) {
    const LinkPort port = linkPort();
    port.sendRequest(channelBody(subCommand, t.slot, t.side));
    return port.awaitResponse(response);
}

// Runs before the question, so a declined Run or Stop still changes runStopTarget.
void readControls(ui::Window& dlg) {
    runStopTarget.slot = static_cast<std::uint16_t>(ui::selection(dlg, slotList));
    // Both radios or neither keep the side of the last Run or Stop.
    if (const auto side = checkedSide(dlg, rs232Radio, rs422Radio)) runStopTarget.side = *side;
}

}  // namespace

// Adds the question and the success message to runChannel; declining sends nothing.
void startChannel(ui::Window& owner, const LinkTarget& target) {
    if (!confirm(owner, "Do you start the communication with rs%d port in link %d?", target, "Start")) return;
    if (runChannel(owner, target)) inform(owner, "OK !!", "Start");
}

// The response is judged only after exchange returned true, as a time-out leaves no answer to
// read.
bool runChannel(ui::Window& owner, const LinkTarget& target) {
    ResponseBuffer response;
    if (!exchange('3', target, response)) {
        reportTimeOut(owner);
        return false;
    }
    return finishShortExchange(owner, response, 'z');
}

// Declining returns false just as a failed Stop does, so a caller that asks cannot tell them
// apart. writeCommand passes false for confirmFirst and gives up its Write on a false result.
bool stopChannel(ui::Window& owner, const LinkTarget& target, bool confirmFirst) {
    if (confirmFirst &&
        !confirm(owner, "Do you stop the communication with rs%d port in link %d?", target, "Stop"))
        return false;
    ResponseBuffer response;
    if (!exchange('1', target, response)) {
        reportTimeOut(owner, "Time Out Error");
        return false;
    }
    if (!finishShortExchange(owner, response, 'z')) return false;
    if (confirmFirst) inform(owner, "OK !!", "Stop");
    return true;
}

bool COMM_OCHANGE(ui::Window& dlg, const ui::Event& e) {
    switch (e.type) {
    case ui::EventType::Init:
        fillSlotList(dlg, slotList, runStopTarget.slot);
        ui::setChecked(dlg, rs232Radio, runStopTarget.side == Side::rs232);
        // Any side but rs232 checks this radio, so one of the two is set.
        ui::setChecked(dlg, rs422Radio, runStopTarget.side != Side::rs232);
        return true;
    case ui::EventType::Destroy:
        return true;
    case ui::EventType::Command:
        switch (e.id) {
        case runButton:
            readControls(dlg);
            startChannel(dlg, runStopTarget);
            return true;
        case stopButton:
            readControls(dlg);
            stopChannel(dlg, runStopTarget, true);
            return true;
        case closeButton:
        case ui::idCancel:
            ui::endDialog(dlg, 1);
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

}  // namespace vorn
