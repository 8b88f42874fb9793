// What the Read and the Write procedures of the dialog "COMMREAD" share: its set-up, reading
// its controls, the confirmation and the buttons.
#pragma once

#include <string>

#include "link/link_target.h"
#include "platform/ui/ui.h"

namespace vorn {

// Button 311 relabelled, the caption with the document name, the slot list, the option radios.
void initCommReadDialog(ui::Window& dlg, const char* commandName, const LinkTarget& target);
// slot, side and (when exactly one option radio is checked) option from the controls.
void readCommReadDialog(ui::Window& dlg, LinkTarget& target);
// The path of the current frame file, empty for an untitled document.
std::string currentDocumentPath();
// The confirmation of a Read or Write: true when the user pressed OK.
bool confirmTransfer(ui::Window& dlg, const char* text, const char* caption);
// Button 311 runs start; Cancel (312 or Escape) ends the dialog with 1.
bool commReadDialogCommand(ui::Window& dlg, const ui::Event& e, void (*start)(ui::Window&));

}  // namespace vorn
