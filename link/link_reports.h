// How the link reports the outcome of an exchange: information boxes owned by the window that
// started it. Every message text of the short exchanges is here or in link/nak_table.
#pragma once

#include <string_view>

#include "link/link_coding.h"
#include "platform/ui/ui.h"

namespace vorn {

// An information box with an OK button: how the link reports outcomes and protocol errors.
void inform(ui::Window& owner, std::string_view text, std::string_view caption);
// "Time Out Error." ("No Response") when the wait for an answer on the link's port gave up; the
// Stop request says it without the full stop. When the port itself is gone, that is said
// instead (reportLostLink).
void reportTimeOut(ui::Window& owner, std::string_view text = "Time Out Error.");
// A short positive answer for the command letter 'z' or 'y'; otherwise shows why and is false.
bool checkAck(ui::Window& owner, const ResponseBuffer& buffer, char letter);
// Shows the message of a negative ("Response NAK") or unrecognised ("Response Error") answer of
// a short exchange; always false.
bool reportNak(ui::Window& owner, const ResponseBuffer& buffer);
// The end of every short exchange: checkAck when the answer starts with ACK, else reportNak.
bool finishShortExchange(ui::Window& owner, const ResponseBuffer& buffer, char letter);

}  // namespace vorn
