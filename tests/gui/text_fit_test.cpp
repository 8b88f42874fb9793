// Every text a registered template gives its controls is shown whole in the substitute font:
// labels, buttons, check boxes, radio buttons and group titles fit the places they get.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include "gui/gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

// The width a control's own text needs, by kind; 0 for controls without a text of their own.
int neededWidth(const Control& c, QWidget* w) {
    const QFontMetrics fm(w->font());
    const QString shown = QString::fromLatin1(c.text.c_str()).remove(QLatin1Char('&'));
    switch (c.kind) {
    case ControlKind::Label:
        return fm.horizontalAdvance(shown.trimmed());
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return w->sizeHint().width() - 4;  // the style's slack after the text
    case ControlKind::Button:
    case ControlKind::DefaultButton:
        return fm.horizontalAdvance(shown) + 4;
    case ControlKind::GroupBox:
        return fm.horizontalAdvance(shown) + 20;
    default:
        return 0;
    }
}

class TextFitTest : public QtTest {};

TEST_F(TextFitTest, TemplateTextsFitTheirControls) {
    int checked = 0;
    // The program's templates; one not yet registered is left out.
    const char* const names[] = {"FrEditor", "SgEditor",    "BccSettings",  "AboutBox",    "Port",
                                 "CommRead", "CommOChange", "WorkingState", "MonitorGate", "Mtr2Para",
                                 "Monitor2", "DlgSetMode",  "DlgSysInfo",   "DlgWriteLib"};
    for (const char* name : names) {
        if (!findTemplate(name)) continue;
        SCOPED_TRACE(name);
        Window* w = createModeless(nullptr, name, nullptr);
        ASSERT_NE(w, nullptr);
        for (const Control& c : w->controls()) {
            QWidget* widget = QtBackend::controlWidget(*w, c);
            ASSERT_NE(widget, nullptr);
            const int needed = neededWidth(c, widget);
            EXPECT_LE(needed, widget->width()) << c.id << " \"" << c.text << "\"";
            ++checked;
        }
        destroyWindow(*w);
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace ui::test
