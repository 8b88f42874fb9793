// What the files of the window model share: the backend that shows it and the helpers that more
// than one of its jobs use. Only platform/ui includes this header.
#pragma once

#include <span>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/ui.h"

namespace ui::detail {

// The backend installed now; nullptr before setBackend.
extern Backend* currentBackend;

// A control the focus can go to: one the user works with, enabled and visible.
bool focusable(const Control& c);
// Tells the backend that a control changed (nothing once its window is destroyed).
void changed(Window& w, Control& c, Change what);
// The rows a selection can choose from: a list's items, a table's rows; -1 for a control
// without a selection.
int choiceCount(const Control& c);
// Gives the control the focus, telling the backend when it moves.
void takeFocus(Window& w, int id);
// A drop-down with an edit field shows the item selected in its field: copies it there.
void showSelectedItem(Control& c);

// While one lives, no destroyed window is freed (nor its address given to a new one), so that a
// window a procedure destroyed can still be asked whether it is alive.
class KeepWindows {
public:
    KeepWindows();
    ~KeepWindows();
    KeepWindows(const KeepWindows&) = delete;
    KeepWindows& operator=(const KeepWindows&) = delete;
};

// The menu of a template as the window holds it.
std::vector<MenuEntry> buildMenu(std::span<const MenuItem> items);
// A command is reachable when its item and every pop-up above it are enabled; found tells
// whether the menu holds it at all.
bool commandReachable(const std::vector<MenuEntry>& entries, int id, bool& found);

}  // namespace ui::detail
