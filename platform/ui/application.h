// Starting the program on the real user interface without naming a backend: the program's entry
// point and the tools run their work through runApplication.
#pragma once

#include <functional>

namespace ui {

// Runs body with the real backend installed for the length of the call (argc and argv go to
// the backend, which may take its own options from them); returns what body returns. Every
// window still open when body returns is destroyed before the backend goes.
int runApplication(int argc, char** argv, const std::function<int()>& body);

}  // namespace ui
