// Online > Write: the procedure COMM_WRITE of the dialog "COMMREAD", and the transfers it runs.
#pragma once

#include <functional>

#include "link/link_target.h"
#include "platform/ui/ui.h"

namespace vorn {

bool COMM_WRITE(ui::Window& dlg, const ui::Event& e);

bool transferBasicParams(ui::Window& owner, const LinkTarget& target);
// buildDownloadImage, then the image read back from "frame.dwn" and sent.
bool transferFrameData(ui::Window& owner, const LinkTarget& target);

// Write's steps after its question, for the option of the target: "frame.dwn" built and read
// back first, so that a failure here (a bad immediate-response reference, a full disk) changes
// nothing in the module; then the channel stopped, the basic parameters and the frame data
// sent. stopped, when given, is asked between the transfers whether to go on (vornlink's
// Ctrl+C). False after the message of the step that failed.
bool writeDocument(ui::Window& owner, const LinkTarget& target, const std::function<bool()>& stopped = {});

}  // namespace vorn
