// The commit of the segment editor: builds a FrameRecord from the dialog's controls, checks it
// against the input rules in their fixed order and stores it into workImage only when all hold.
#pragma once

#include "document/frame_image.h"
#include "platform/ui/ui.h"

namespace vorn {

// Builds, checks and stores frame k; false after the message of the first broken rule.
bool commitEditedFrame(ui::Window& dlg, int k);
// The rules on the whole record; shows the message of the first broken rule (owned by dlg).
bool validateFrameRecord(ui::Window& dlg, const FrameRecord& r);

}  // namespace vorn
