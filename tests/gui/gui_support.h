// Helpers shared by the GUI tests: a clean slate per test and reading pixels of a widget.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "platform/ui/backend.h"
#include "platform/ui/qt/qt_backend.h"

namespace ui::test {

class QtTest : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }

    static void clean() {
        resetWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QtBackend& qtBackend() { return static_cast<QtBackend&>(backend()); }

    template <class T>
    static T* widget(const Window& w, int id) {
        return qobject_cast<T*>(QtBackend::controlWidget(w, id));
    }
};

// The darkest grey level (0 black .. 255 white) in a picture of the widget.
inline int darkestLevel(QWidget* w) {
    const QImage image = w->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

}  // namespace ui::test
