// The main window's status bar on Qt: none until the first text, then a bar below the client
// area that makes the window taller by its height, field 0 on the left and the others on the
// right; dialogs never get one.
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "gui/gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

constexpr ControlTemplate controls[] = {{ControlKind::Label, 10, "label", 5, 5, 40, 8}};
constexpr MenuItem items[] = {{"&Item", 501, {}}};
constexpr MenuItem bar[] = {{"&File", 0, items}};
constexpr MenuTemplate menu{"StatusGuiTestMenu", bar};
constexpr DialogTemplate mainTemplate{"StatusGuiTestMain", "Main",  0, 0, 160, 80, "Arial", 10,
                                      "StatusGuiTestMenu", controls};
constexpr DialogTemplate dialog{"StatusGuiTest", "Dialog", 10,      10,      80, 40,
                                "MS Sans Serif", 8,        nullptr, controls};
const Registered registered[] = {Registered{mainTemplate}, Registered{dialog}, Registered{menu}};

bool nothing(Window&, const Event&) { return true; }

class StatusBarGuiTest : public QtTest {};

TEST_F(StatusBarGuiTest, TheBarComesWithTheFirstTextBelowTheClientArea) {
    Window* main = createMainWindow("StatusGuiTestMain", nothing);
    ASSERT_NE(main, nullptr);
    QWidget* top = QtBackend::windowWidget(*main);
    const int heightBefore = top->height();
    const QWidget* client = QtBackend::controlWidget(*main, 10)->parentWidget();
    EXPECT_EQ(QtBackend::statusBar(*main), nullptr);
    EXPECT_EQ(heightBefore, QtBackend::menuBar(*main)->height() + client->height());

    setStatusText(*main, 0, "Offline");
    setStatusText(*main, 1, "COM1");
    QStatusBar* status = QtBackend::statusBar(*main);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->geometry().top(), client->geometry().bottom() + 1);
    EXPECT_EQ(status->width(), client->width());
    EXPECT_EQ(top->height(), heightBefore + status->height());
    EXPECT_EQ(client->geometry().top(), QtBackend::menuBar(*main)->height());  // the layout above stays

    const QList<QLabel*> fields = status->findChildren<QLabel*>();
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0]->text(), "Offline");
    EXPECT_EQ(fields[1]->text(), "COM1");
    // Once the bar has laid its fields out, field 0 stretches from the left and field 1 stands
    // whole at the right end.
    QCoreApplication::processEvents();
    EXPECT_LT(fields[0]->geometry().left(), 10);
    EXPECT_GT(fields[0]->width(), fields[1]->width());
    EXPECT_GT(fields[1]->geometry().right(), status->width() - 10);
    EXPECT_GE(fields[1]->contentsRect().width(), fields[1]->fontMetrics().horizontalAdvance("COM1"));

    setStatusText(*main, 0, "Online");
    EXPECT_EQ(fields[0]->text(), "Online");
    EXPECT_EQ(top->height(), heightBefore + status->height());  // a second text does not grow it again
}

// A text longer than its field keeps the window's size, asks for no more room than the field has
// (it is shortened in its middle when painted) and stands whole as the field's tooltip.
TEST_F(StatusBarGuiTest, ALongTextShowsItsStartAndEndAndWholeAsTooltip) {
    Window* main = createMainWindow("StatusGuiTestMain", nothing);
    ASSERT_NE(main, nullptr);
    setStatusText(*main, 0, "Offline");
    QWidget* top = QtBackend::windowWidget(*main);
    QCoreApplication::processEvents();
    const QSize size = top->size();
    const std::string text =
        "Offline: COM1 (/dev/serial/by-id/usb-Some_Long_Vendor_Name_USB_Serial_Adapter-if00-port0): No such "
        "file or directory";
    setStatusText(*main, 0, text);
    QCoreApplication::processEvents();
    EXPECT_EQ(top->size(), size);
    auto* field = QtBackend::statusBar(*main)->findChildren<QLabel*>().at(0);
    EXPECT_EQ(field->toolTip().toStdString(), text);
    EXPECT_LT(field->minimumSizeHint().width(), field->width());
}

TEST_F(StatusBarGuiTest, DialogsGetNone) {
    Window* main = createMainWindow("StatusGuiTestMain", nothing);
    ASSERT_NE(main, nullptr);
    Window* dlg = createModeless(main, "StatusGuiTest", nothing);
    ASSERT_NE(dlg, nullptr);
    const QSize size = QtBackend::windowWidget(*dlg)->size();
    setStatusText(*dlg, 0, "x");
    EXPECT_EQ(QtBackend::statusBar(*dlg), nullptr);
    EXPECT_EQ(QtBackend::windowWidget(*dlg)->size(), size);
}

}  // namespace
}  // namespace ui::test
