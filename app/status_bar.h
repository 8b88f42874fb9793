// The main window's status bar: the link's state and port, and whether the document has
// changes not yet saved.
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

// The link's field comes first (linkStatusField); then this one.
constexpr int documentStatusField = 1;
constexpr const char* unsavedText = "Unsaved changes";

// Shows both fields as things are now. The document counts as changed exactly when the save
// question would be asked: the panel's controls as they stand, read into a copy of workImage,
// against savedImage.
void updateStatusBar(ui::Window& main);

}  // namespace vorn
