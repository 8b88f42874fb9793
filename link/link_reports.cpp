/*
 * Turns how an exchange ended into a message box, or into silence on success. A wait that gave up
 * goes to reportTimeOut; an answer goes to finishShortExchange, which branches on its first byte.
 */
#include "link/link_reports.h"

#include "link/connection.h"
#include "link/nak_table.h"
#include "platform/comm/comm.h"

namespace vorn {

void inform(ui::Window& owner, std::string_view text, std::string_view caption) {
    ui::messageBox(&owner, text, caption, ui::Icon::Information, ui::Buttons::Ok);
}

void reportTimeOut(ui::Window& owner, std::string_view text) {
    // A wait that a stop ended did not run out of time: the stop is why, and says so itself.
    if (comm::stopRequested()) return;
    // A lost port has already been reported by this call, so a second box about the time-out is
    // left out.
    if (reportLostLink(owner)) return;
    inform(owner, text, "No Response");
}

bool checkAck(ui::Window& owner, const ResponseBuffer& buffer, char letter) {
    const AckCheck result = checkShortAnswer(buffer, letter);
    if (result == AckCheck::ok) return true;
    inform(owner, ackCheckText(result, letter), "Response ACK");
    return false;
}

bool reportNak(ui::Window& owner, const ResponseBuffer& buffer) {
    // A cleared buffer that received nothing reads as 0 here and so counts as unknown.
    if (buffer[0] != NAK) {
        inform(owner, "Unknown Response !!", "Response Error");
        return false;
    }
    inform(owner, nakText(NakReader::shortExchange, buffer), "Response NAK");
    return false;
}

bool finishShortExchange(ui::Window& owner, const ResponseBuffer& buffer, char letter) {
    if (buffer[0] == ACK) return checkAck(owner, buffer, letter);
    return reportNak(owner, buffer);
}

}  // namespace vorn
