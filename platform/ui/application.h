// Starting the program on the real user interface without naming a backend: the program's entry
// point and the tools run their work through runApplication.
#pragma once

#include <functional>

namespace ui {

// Runs body with the real backend installed for the length of the call; returns what body
// returns. The backend takes its own options out of argc and argv before body runs, so that
// body sees the program's arguments only. Every window still open when body returns is
// destroyed before the backend goes.
int runApplication(int& argc, char** argv, const std::function<int()>& body);

}  // namespace ui
