// The GUI tests run the Qt backend on the offscreen platform, one QApplication for all tests.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/qt/qt_backend.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ui::prepareApplication(app);
    ui::QtBackend backend;
    ui::setBackend(&backend);
    const int result = RUN_ALL_TESTS();
    ui::resetWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::setBackend(nullptr);
    return result;
}
