// Start of the program: creates the main window from its template and runs the message loop.
#pragma once

#include <string>

namespace ui {
class Window;
}

namespace vorn {

// Creates the main window (its Create posts the deferred initialisation); nullptr on failure.
// With a start document (a frame file named on the command line, as a file manager passes
// it), the window opens that file instead of the history file's document; a file that cannot
// be opened gives its usual message, and the history file's document opens as without one.
ui::Window* createApplicationWindow(const std::string& startDocument = {});
// The whole program: createApplicationWindow, then the message loop. Returns the exit code,
// or 0 when the window cannot be created. The command line is the start document or empty.
int WinMain(const std::string& commandLine = {});
// Back to what a new process starts with, every layer's state record at once: the document
// (its copies freed), the link (its port closed), the editor, the monitors, the flash library
// and the application's own (a restart in the scenario runner, a test, a second session).
void resetProgramState();

}  // namespace vorn
