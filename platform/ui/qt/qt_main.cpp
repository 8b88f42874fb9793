// Entry point of the real program: the Qt backend under the system's start-up.
#include <QApplication>

#include "app/app.h"
#include "platform/ui/qt/qt_backend.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::prepareApplication(app);
    ui::QtBackend backend;
    ui::setBackend(&backend);
    const int code = vorn::WinMain();
    ui::resetWindows();
    ui::setBackend(nullptr);
    return code;
}
