// Entry point of the real program: the system's start-up on the real user-interface backend.
#include "app/app.h"
#include "platform/ui/qt/qt_backend.h"

int main(int argc, char** argv) {
    return ui::runWithQtBackend(argc, argv, [] { return vorn::WinMain(); });
}
