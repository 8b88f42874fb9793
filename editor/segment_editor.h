// The frame segment editor: the dialog procedure of template "SGEDITOR", which edits one frame
// of workImage and stores it only when OK passes the input rules.
#pragma once

#include <string_view>

#include "editor/editor_state.h"
#include "platform/ui/ui.h"

namespace vorn {

bool SGEDITOR(ui::Window& dlg, const ui::Event& e);
// Fills every control of the dialog from frame k of workImage.
void loadFrameIntoEditor(ui::Window& dlg, int k);
// Shows, hides and relabels the controls of segment group n (1..8) for a kind: the type list's
// selection (0 NONE, 1 CONST, 2 ARRAY) or a stored segKind.
void showSegmentControls(ui::Window& dlg, unsigned kind, int n);
// True when the text holds the bracketed token BCC (in any case).
bool tailTextHasBcc(std::string_view text);

}  // namespace vorn
