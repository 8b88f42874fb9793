// The block check settings of the frame open in the segment editor and the "BCC Setting" dialog
// (template "BCCSETTINGS") that edits them.
#pragma once

#include <cstdint>

#include "document/frame_image.h"
#include "platform/ui/ui.h"

namespace vorn {

// The editable part of a frame's BccSpec while the segment editor is open.
struct PendingBcc {
    std::uint8_t dataType = 0;    // BccSpec byte 3
    std::uint8_t rule = 0;        // byte 0
    std::uint8_t range[9] = {};   // bytes 4..12
    std::uint8_t maskOp = 0;      // byte 1
    std::uint8_t maskValue = 0;   // byte 2
    std::uint8_t complement = 0;  // bits 0-3 of byte 13
};

extern PendingBcc pendingBcc;
// The rule button chosen last, kept from one opening of the dialog to the next.
extern int lastRuleButton;

// Fills pendingBcc from frame k of workImage.
void loadPendingBcc(int k);
// Writes pendingBcc into a BccSpec; bits 4-7 of byte 13 and bytes 14 and 15 keep their values.
void storePendingBcc(BccSpec& bcc);
// Reads the dialog's controls into pendingBcc; false (after its message) when a text is refused.
bool applyBccDialog(ui::Window& dlg);
bool BCCSETPROC(ui::Window& dlg, const ui::Event& e);
// Back to the start-up state (tests).
void resetBccSettings();

}  // namespace vorn
