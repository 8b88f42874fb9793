// Entry point of the real program: the system's start-up on the real user-interface backend.
#include "app/app.h"
#include "platform/ui/application.h"

// `vornedit FILE.frm` opens that file, as a file manager's double-click does; the backend has
// taken its own options from the arguments by the time the body runs.
int main(int argc, char** argv) {
    return ui::runApplication(argc, argv, [&] { return vorn::WinMain(argc > 1 ? argv[1] : ""); });
}
