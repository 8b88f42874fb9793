// Writes the program icon as the desktop's fixed sizes, DIR/16x16/vornedit.png, 32x32 and
// 48x48 (render_icons DIR), drawn by the code that draws the windows' icon, so that a file
// manager's small views need not scale the scalable one.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "platform/ui/qt/qt_backend.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QIcon icon = ui::programIcon();
    for (const int size : {16, 32, 48}) {
        const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/%1x%1").arg(size);
        if (!QDir().mkpath(folder) ||
            !icon.pixmap(size, size).save(folder + QStringLiteral("/vornedit.png"), "PNG"))
            return 1;
    }
    return 0;
}
