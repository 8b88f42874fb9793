// What the tests of the real window share: the X server's display (or why there is none), a
// fixture that skips without one, message boxes answered as they come, and steps run inside a
// modal dialog once it is open.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "gui/gui_support.h"
#include "platform/ui/backend.h"
#include "platform/ui/ui.h"

namespace vorn::testing {

extern std::string xDisplay;   // ":N" of the binary's X server
extern std::string noXServer;  // why there is none

class RealWindowTest : public ui::test::QtTest {
protected:
    void SetUp() override {
        if (!noXServer.empty()) GTEST_SKIP() << noXServer;
        QtTest::SetUp();
    }
};

// Every message box that comes up is recorded and answered with OK: the confirmations go on,
// the reports are closed. Its timer runs in the boxes' own loops.
class BoxAnswerer {
public:
    struct Shown {
        std::string text;
        std::string caption;
    };

    BoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(10);
    }
    const std::vector<Shown>& shown() const { return shown_; }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == answered_) return;
        answered_ = box;
        shown_.push_back({box->text().toStdString(), box->windowTitle().toStdString()});
        QAbstractButton* press = box->button(QMessageBox::Ok);
        if (!press) press = box->defaultButton();
        press->click();
    }

    QTimer timer_;
    std::vector<Shown> shown_;
    QPointer<QMessageBox> answered_;  // a box at the same address later is another
};

// Runs steps once inside the modal loop of the first window of that template to open, as the
// user would act in it.
class OnDialog {
public:
    OnDialog(std::string templateName, std::function<void(ui::Window&)> steps)
        : name_(std::move(templateName)), steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }
    bool ran() const { return ran_; }

private:
    void look() {
        if (ran_) return;
        for (ui::Window* w : ui::liveWindows()) {
            if (!sameName(w->templateName, name_)) continue;
            ran_ = true;
            timer_.stop();
            steps_(*w);
            return;
        }
    }

    // Template names are looked up ignoring case.
    static bool sameName(const std::string& a, const std::string& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return std::tolower(x) == std::tolower(y); });
    }

    std::string name_;
    std::function<void(ui::Window&)> steps_;
    QTimer timer_;
    bool ran_ = false;
};

}  // namespace vorn::testing
