// The block check settings of the frame open in the segment editor and the "BCC Setting" dialog
// (template "BCCSETTINGS") that edits them.
#pragma once

#include "document/frame_image.h"
#include "editor/editor_state.h"
#include "platform/ui/ui.h"

namespace vorn {

// Fills pendingBcc from frame k of workImage.
void loadPendingBcc(int k);
// Writes pendingBcc into a BccSpec; bits 4-7 of byte 13 and bytes 14 and 15 keep their values.
void storePendingBcc(BccSpec& bcc);
// Reads the dialog's controls into pendingBcc; false (after its message) when a text is refused.
bool applyBccDialog(ui::Window& dlg);
bool BCCSETPROC(ui::Window& dlg, const ui::Event& e);

}  // namespace vorn
