// Application set-up: the style, the fonts and the icon, running with the Qt backend
// installed, and screenshots of a window.
#include <QApplication>

#include "platform/ui/application.h"
#include "platform/ui/qt/qt_dialogs.h"
#include "platform/ui/qt/qt_fonts.h"
#include "platform/ui/qt/qt_internal.h"
#include "platform/ui/qt/qt_widgets.h"

namespace ui {

void prepareApplication(QApplication& app) {
    QApplication::setStyle(new qt::TemplateStyle);
    // The templates name these faces (the monitor's the old system face); shown in a face of
    // Arial's metrics, their texts fit the places the templates give them.
    for (const char* named : {"Arial", "MS Sans Serif", "System"})
        if (QString::fromLatin1(named) != qt::sansFace())
            QFont::insertSubstitution(QString::fromLatin1(named), qt::sansFace());
    QFont font(qt::sansFace());
    font.setPointSize(9);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
    // The main window's procedure ends the program by posting a quit, not Qt's last-window rule.
    app.setQuitOnLastWindowClosed(false);
}

// The real backend is the Qt one: body runs in a QApplication prepared as above.
int runApplication(int& argc, char** argv, const std::function<int()>& body) {
    QApplication app(argc, argv);
    prepareApplication(app);
    QtBackend backend;
    setBackend(&backend);
    const int result = body();
    resetWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setBackend(nullptr);
    return result;
}

bool saveScreenshot(Window& w, const std::string& path) {
    QWidget* top = QtBackend::windowWidget(w);
    if (!top) return false;
    if (QtBackend::Impl* d = QtBackend::Impl::current()) d->flush();
    QCoreApplication::processEvents();
    return top->grab().save(qt::pathToQt(path), "PNG");
}

}  // namespace ui
