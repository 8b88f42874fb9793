// Entry point of the real program: the system's start-up on the real user-interface backend.
#include "app/app.h"
#include "platform/ui/application.h"

int main(int argc, char** argv) {
    return ui::runApplication(argc, argv, [] { return vorn::WinMain(); });
}
