// Message boxes on Qt are at least as wide as their title bar needs for the whole caption,
// however short their text; the texts themselves are tested with the rest of the backend
// (qt_backend_test.cpp).
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "gui/gui_support.h"
#include "platform/ui/qt/qt_dialogs.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

class MessageBoxGuiTest : public QtTest {};

TEST_F(MessageBoxGuiTest, ABoxIsWideEnoughForItsCaption) {
    // caption, text: a caption much longer than its text, and short ones the program shows
    const std::pair<const char*, const char*> boxes[] = {
        {"A caption far longer than the text of its box", "Done."},
        {"Communication Error", "Can't open COM1."},
        {"No Response", "Time Out Error."},
        {"Start", "Completed."},
    };
    // The caption in a bold face of 10 points, and at least an icon and two buttons of 16 pixels.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(std::max<qreal>(titleFont.pointSizeF(), 10));
    const QFontMetrics title(titleFont);
    for (const auto& [caption, text] : boxes) {
        SCOPED_TRACE(caption);
        int width = 0;
        QString shownCaption, shownText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            shownCaption = box->windowTitle();
            shownText = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(messageBox(nullptr, text, caption, Icon::Information, Buttons::Ok), idOk);
        EXPECT_EQ(shownCaption, caption);
        EXPECT_EQ(shownText, text);
        EXPECT_GE(width, title.horizontalAdvance(caption) + 3 * 16);
        EXPECT_GE(width, qt::captionRoom(caption));
    }
}

}  // namespace
}  // namespace ui::test
