// A drop-down with an edit field on Qt: what is typed reaches the model as the field's text (an
// edit change), an item chosen from the list is a selection whose text fills the field, and the
// program's own changes show without coming back as input.
#include <QComboBox>
#include <QLineEdit>
#include <vector>

#include "gui/gui_support.h"
#include "platform/ui/templates.h"
#include "platform/ui/ui.h"

namespace ui::test {
namespace {

constexpr int field = 10;
constexpr ControlTemplate controls[] = {
    {ControlKind::DropDown, field, "", 5, 5, 120, 60, style::vScroll},
    {ControlKind::DefaultButton, idOk, "OK", 5, 30, 40, 14},
};
constexpr DialogTemplate dialog{"DropDownGuiTest", "Drop-down", 10,      10,      140, 50,
                                "MS Sans Serif",   8,           nullptr, controls};
const Registered registered{dialog};

std::vector<Notify> notes;
bool record(Window&, const Event& e) {
    if (e.type == EventType::Command && e.id == field) notes.push_back(e.code);
    return true;
}

class DropDownGuiTest : public QtTest {};

TEST_F(DropDownGuiTest, TypingAndChoosingReachTheModelAndTheProgramsChangesShow) {
    notes.clear();
    Window* w = createModeless(nullptr, "DropDownGuiTest", record);
    ASSERT_NE(w, nullptr);
    for (const char* s : {"Default: /dev/ttyS0", "Simulated module (sim)"}) addItem(*w, field, s);
    setSelection(*w, field, 0);
    auto* combo = widget<QComboBox>(*w, field);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), "Default: /dev/ttyS0");
    EXPECT_EQ(getText(*w, field), "Default: /dev/ttyS0");
    EXPECT_TRUE(notes.empty());

    combo->lineEdit()->selectAll();
    combo->setFocus();
    QTest::keyClicks(combo->lineEdit(), "/dev/pts/7");
    EXPECT_EQ(getText(*w, field), "/dev/pts/7");
    EXPECT_EQ(selection(*w, field), -1);
    EXPECT_EQ(combo->count(), 2) << "what is typed is not added to the list";

    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(selection(*w, field), 1);
    EXPECT_EQ(getText(*w, field), "Simulated module (sim)");
    EXPECT_EQ(combo->currentText(), "Simulated module (sim)");
    EXPECT_EQ(notes.size(), 11u);  // ten characters typed, then the choice
    EXPECT_EQ(notes.back(), Notify::SelChange);
    EXPECT_EQ(notes.front(), Notify::EditChange);

    setText(*w, field, "/dev/ttyUSB3");
    EXPECT_EQ(combo->currentText(), "/dev/ttyUSB3");
    EXPECT_EQ(notes.size(), 11u);

    // A path longer than the field stands whole as its tooltip, whoever set it.
    const std::string path =
        "/dev/serial/by-id/usb-Some_Long_Vendor_Name_USB_Serial_Adapter_A1B2C3D4-if00-port0";
    setText(*w, field, path);
    EXPECT_EQ(combo->toolTip().toStdString(), path);
    QTest::keyClicks(combo->lineEdit(), "x");
    EXPECT_EQ(combo->toolTip().toStdString(), path + "x");
}

}  // namespace
}  // namespace ui::test
