// Pictures of the larger dialogs, built from their templates with typical contents, for people
// to look at: <build dir>/screenshots/<name>.png. The main window's picture is taken from the
// running program (app/main_window_gui_test.cpp).
#include <QDir>
#include <QImage>
#include <cstdio>
#include <functional>
#include <string>

#include "gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"
#include "resources/bcc_settings_ids.h"
#include "resources/segment_editor_ids.h"

namespace ui::test {
namespace {

void fillSegmentEditor(Window& w) {
    namespace sg = vorn::sgeditor;
    setText(w, sg::frameNameEdit, "POLL");
    for (const char* item : {"Send", "Receive"}) addItem(w, sg::txRxList, item);
    setSelection(w, sg::txRxList, 0);
    setText(w, sg::headerEdit, "[STX][A]");
    setText(w, sg::tailEdit, "[ETX][BCC]");
    for (int n = 1; n <= 8; ++n) {
        for (const char* item : {"NONE", "CONST", "ARRAY"}) addItem(w, sg::typeList(n), item);
        setSelection(w, sg::typeList(n), n == 1 ? 1 : n == 2 ? 2 : 0);
    }
    setText(w, sg::dataEdit(1), "1234");
    setText(w, sg::firstRadio(1), "HEX");
    setChecked(w, sg::firstRadio(1), true);
    setText(w, sg::dataEdit(2), "D0100");
    setText(w, sg::firstRadio(2), "Convert");
    setText(w, sg::secondRadio(2), "None");
    setChecked(w, sg::secondRadio(2), true);
    setVisible(w, sg::sizeLabel(2), true);
    setVisible(w, sg::sizeEdit(2), true);
    setText(w, sg::sizeEdit(2), "10");
}

void fillBccSettings(Window& w) {
    namespace bcc = vorn::bccdlg;
    setChecked(w, bcc::hexRadio, true);
    setChecked(w, bcc::sum1Radio, true);
    setText(w, bcc::rangeEdit, "1-5");
    for (const char* item : {"None", "1's", "2's"}) addItem(w, bcc::complementList, item);
    setSelection(w, bcc::complementList, 0);
}

struct Shot {
    const char* templateName;
    const char* file;
    std::function<void(Window&)> fill;
};

class ScreenshotTest : public QtTest {};

TEST_F(ScreenshotTest, WritesThePicturesOfTheRegisteredTemplates) {
    const Shot shots[] = {
        {"SgEditor", "segment_editor.png", fillSegmentEditor},
        {"BccSettings", "bcc_setting.png", fillBccSettings},
        {"AboutBox", "about_box.png", nullptr},
    };
    const QString dir = QStringLiteral(VORN_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    int written = 0;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.templateName);
        if (!findTemplate(s.templateName)) continue;  // not yet part of the program
        Window* w = createModeless(nullptr, s.templateName, nullptr);
        ASSERT_NE(w, nullptr);
        if (s.fill) s.fill(*w);
        const std::string path = (dir + "/" + s.file).toStdString();
        std::remove(path.c_str());
        ASSERT_TRUE(saveScreenshot(*w, path));
        const QImage image(QString::fromStdString(path));
        EXPECT_EQ(image.size(), QtBackend::windowWidget(*w)->size());
        ++written;
        destroyWindow(*w);
    }
    EXPECT_GT(written, 0);
}

}  // namespace
}  // namespace ui::test
