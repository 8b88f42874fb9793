// The main window: its procedure, the deferred initialisation, the command table, the menu
// states, the Tab focus cycle, the close procedure and the shutdown.
#pragma once

#include "app/app_state.h"
#include "platform/ui/ui.h"

namespace vorn {

// The private message posted on creation; the rest of the start-up runs when it arrives.
constexpr int WM_DEFERRED_INIT = 1174;
// The caption of the main window; the title adds the document name.
constexpr const char* mainCaption = "Vorn Frame Editor";

bool WNDPROC(ui::Window& main, const ui::Event& e);

void setOnlineMenuState(ui::Window& main);
void setOfflineMenuState(ui::Window& main);

}  // namespace vorn
