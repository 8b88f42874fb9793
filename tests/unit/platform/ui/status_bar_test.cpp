// The main window's status bar in the shared model: fields by number, empty until set, none in
// dialogs. How the Qt backend shows it is tested on Qt (tests/gui/status_bar_gui_test.cpp).
#include <gtest/gtest.h>

#include "platform/ui/headless/headless.h"

namespace ui {
namespace {

constexpr ControlTemplate controls[] = {{ControlKind::Label, 10, "label", 10, 10, 40, 8}};
constexpr DialogTemplate dialog{"StatusTest", "Status", 0, 0, 60, 40, "MS Sans Serif", 8, nullptr, controls};
constexpr DialogTemplate mainTemplate{"StatusTestMain", "Main", 0, 0, 60, 40, "Arial", 10, nullptr, controls};
const Registered registered[] = {Registered{dialog}, Registered{mainTemplate}};

bool nothing(Window&, const Event&) { return true; }

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless().reset();
        main = createMainWindow("StatusTestMain", nothing);
        // A fatal failure in SetUp keeps the test body from running, so the tests dereference main
        // without a check of their own.
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override { headless().reset(); }
    Window* main = nullptr;
};

TEST_F(StatusBarTest, FieldsHoldTheirTextAndAreEmptyUntilSet) {
    EXPECT_EQ(statusText(*main, 0), "");
    // Field 2 is set while 1 is skipped, which leaves a gap below it, and field 0 is set twice, so
    // the later text must replace the earlier.
    setStatusText(*main, 2, "COM1");
    setStatusText(*main, 0, "Offline");
    setStatusText(*main, 0, "Online");
    // field -> its text
    const std::pair<int, const char*> table[] = {
        {0, "Online"}, {1, ""}, {2, "COM1"}, {3, ""}, {-1, ""}, {statusFieldLimit, ""},
    };
    for (const auto& [field, text] : table) EXPECT_EQ(statusText(*main, field), text) << field;
    // The highest field set is 2, so three are held, 0 to 2, with 1 empty between them. The reads
    // of 3, -1 and the limit above must not have added any.
    EXPECT_EQ(main->statusFields.size(), 3u);
}

TEST_F(StatusBarTest, FieldsBeyondTheLimitAndDialogsTakeNoText) {
    setStatusText(*main, -1, "x");
    setStatusText(*main, statusFieldLimit, "x");
    EXPECT_TRUE(main->statusFields.empty());
    Window* dlg = createModeless(main, "StatusTest", nothing);
    ASSERT_NE(dlg, nullptr);
    // Field 0 takes text in the main window, so a refusal here can only come from the window being
    // a dialog.
    setStatusText(*dlg, 0, "x");
    EXPECT_EQ(statusText(*dlg, 0), "");
    EXPECT_TRUE(dlg->statusFields.empty());
}

}  // namespace
}  // namespace ui
