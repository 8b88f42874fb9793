// Start of the program: creates the main window from its template and runs the message loop.
#pragma once

namespace ui {
class Window;
}

namespace vorn {

// Creates the main window (its Create posts the deferred initialisation); nullptr on failure.
ui::Window* createApplicationWindow();
// The whole program: createApplicationWindow, then the message loop. Returns the exit code,
// or 0 when the window cannot be created.
int WinMain();
// Back to what a new process starts with: the port, the remembered dialog choices and the
// editor's kept settings (a restart in the scenario runner; tests).
void resetProgramState();

}  // namespace vorn
