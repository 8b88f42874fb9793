// Application set-up: the style, the fonts and the icon, running with the Qt backend
// installed, and screenshots of a window.
#include <QApplication>

#include "platform/ui/application.h"
#include "platform/ui/qt/qt_internal.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/qt/qt_widgets.h"

namespace ui {

void prepareApplication(QApplication& app) {
    QApplication::setStyle(new qt::TemplateStyle);
    // The templates name these faces; Liberation Sans has Arial's metrics, so their texts fit
    // the places the templates give them.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // The monitor's template names the old system face; the same family keeps its texts fitting.
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("Liberation Sans"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
    // The main window's procedure ends the program by posting a quit, not Qt's last-window rule.
    app.setQuitOnLastWindowClosed(false);
}

// The real backend is the Qt one: body runs in a QApplication prepared as above.
int runApplication(int argc, char** argv, const std::function<int()>& body) {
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
    return top->grab().save(qt::toQt(path), "PNG");
}

}  // namespace ui
