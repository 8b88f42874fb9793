// Pictures of the larger dialogs, built from their templates with typical contents, for people
// to look at: <build dir>/screenshots/<name>.png. The main window's picture is taken from the
// running program (app/main_window_gui_test.cpp).
#include <QDir>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "document/frame_image.h"
#include "editor/bcc_settings.h"
#include "editor/segment_editor.h"
#include "flash/lib_write.h"
#include "flash/set_mode.h"
#include "flash/sys_info.h"
#include "gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"
#include "support/temp_dir.h"

namespace ui::test {
namespace {

// Frame 0 of a new document becomes a send frame with a hex constant, a converting array and a
// tail with the block check; the real dialog procedures then show it.
void defineFrame() {
    vorn::allocateImages();
    vorn::applyNewDocument();
    vorn::copySavedToWork();
    vorn::FrameRecord& f = vorn::workImage->frames[0];
    vorn::setFieldText(f.frameName, "POLL");
    f.header[0] = 0x02;
    f.header[1] = 'A';
    f.segments[0].segKind = 5;
    f.segments[0].segData[0] = 0x12;
    f.segments[0].segData[1] = 0x34;
    f.segments[0].segSize = 2;
    f.segments[1].segKind = 2;
    vorn::setFieldText(f.segments[1].segData, "SD1");
    f.segments[1].segSize = 10;
    f.tail[0] = 0x03;
    f.tail[1] = vorn::bccMarker;
    f.bcc.bccRule = 2;
    vorn::loadPendingBcc(0);
}

struct Shot {
    const char* templateName;
    const char* file;
    Procedure procedure;
};

class ScreenshotTest : public QtTest {};

TEST_F(ScreenshotTest, WritesThePicturesOfTheRegisteredTemplates) {
    const Shot shots[] = {
        {"SgEditor", "segment_editor.png", vorn::SGEDITOR},
        {"BccSettings", "bcc_setting.png", vorn::BCCSETPROC},
        {"AboutBox", "about_box.png", nullptr},
        {"Port", "port.png", nullptr},
        {"CommRead", "comm_read.png", nullptr},
        {"DlgWriteLib", "write_library.png", vorn::DLGPROCLIBWRITE},
        {"DlgSysInfo", "system_information.png", vorn::DLGPROCSYSINFO},
        {"DlgSetMode", "online_change_mode.png", vorn::DLGPROCSETMODE},
    };
    const QString dir = QStringLiteral(VORN_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    defineFrame();
    int written = 0;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.templateName);
        if (!findTemplate(s.templateName)) continue;  // not yet part of the program
        Window* w = createModeless(nullptr, s.templateName, s.procedure, 0);
        ASSERT_NE(w, nullptr);
        const std::string path = (dir + "/" + s.file).toStdString();
        std::remove(path.c_str());
        ASSERT_TRUE(saveScreenshot(*w, path));
        const QImage image(QString::fromStdString(path));
        EXPECT_EQ(image.size(), QtBackend::windowWidget(*w)->size());
        ++written;
        destroyWindow(*w);
    }
    EXPECT_GT(written, 0);
    vorn::freeImages();
}

// A path is the file system's name, not a model text: "caf\xC3\xA9" names the file "café" in
// UTF-8, not "cafÃ©" as the model's Windows-1252 text of those bytes would.
TEST_F(ScreenshotTest, ThePictureHasTheNameItWasGiven) {
    testing_support::TempDir dir;
    const std::filesystem::path path = dir.path() / "caf\xC3\xA9.png";
    Window* w = createModeless(nullptr, "AboutBox", nullptr, 0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(saveScreenshot(*w, path.string()));
    destroyWindow(*w);
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names += entry.path().filename().string();
    EXPECT_EQ(names, "caf\xC3\xA9.png");
}

}  // namespace
}  // namespace ui::test
