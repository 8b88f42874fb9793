// Helpers shared by the GUI tests: a clean slate per test and reading pixels of a widget.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <ostream>

#include "platform/ui/backend.h"
#include "platform/ui/qt/qt_backend.h"

// Qt texts in failure messages, readable.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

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

// The darkest grey level (0 black .. 255 white) in a picture of the widget, or of a part of it.
inline int darkestLevel(QWidget* w, const QRect& part = QRect(QPoint(0, 0), QSize(-1, -1))) {
    const QImage image = w->grab(part).toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// Pixels of exactly the highlight colour in a picture of the widget: what the style draws to
// show the focus (and a selected list row, which a test must then leave out).
inline int highlightPixels(QWidget* w) {
    const QRgb highlight = w->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == highlight) ++n;
    return n;
}

// Counts the paint events a widget gets.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// What a message box showed.
struct ShownBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    const QWidget* parent = nullptr;
};

// Once the next message box is up, records it and presses a button (NoButton: Escape).
inline void answerNextMessageBox(QMessageBox::StandardButton press, ShownBox& shown) {
    QTimer::singleShot(0, [press, &shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = ShownBox{box->text(), box->windowTitle(), box->icon(),
                         static_cast<int>(box->buttons().size()), box->parentWidget()};
        if (press == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(press)->click();
    });
}

}  // namespace ui::test
