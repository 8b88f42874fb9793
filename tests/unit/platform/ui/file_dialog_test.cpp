// What a file dialog does with a name before it takes it, on the scripted backend: the default
// extension, the three questions with their exact texts, captions, icons and buttons, and which
// answers take the name. Showing the dialog itself is left to each backend's own tests.
#include "platform/ui/file_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/ui/headless/headless.h"
#include "support/temp_dir.h"

namespace ui {
namespace {

enum Ask : unsigned { none = 0, mustExist = 1, create = 2, overwrite = 4 };

FileDialogRequest request(bool save, unsigned ask, std::string extension = "frm", std::string title = {}) {
    FileDialogRequest r;
    r.save = save;
    r.title = std::move(title);
    r.defaultExtension = std::move(extension);
    r.mustExist = (ask & mustExist) != 0;
    r.askCreate = (ask & create) != 0;
    r.askOverwrite = (ask & overwrite) != 0;
    return r;
}

constexpr const char* notFound = "\nFile not found.\nPlease verify the correct file name was given.";
constexpr const char* createIt = "\nThis file does not exist.\nCreate the file?";
constexpr const char* replaceIt = " already exists.\nDo you want to replace it?";

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless().reset();
        std::ofstream("old.frm") << "x";
    }
    void TearDown() override { headless().reset(); }
    testing_support::TempDir dir;
};

TEST_F(FileDialogTest, QuestionsAskedBeforeANameIsTaken) {
    // save, questions asked for, name given, answer queued (0: none) -> question text after the
    // name (nullptr: none asked), its icon and buttons, the path taken
    const struct {
        bool save;
        unsigned ask;
        const char* name;
        int answer;
        const char* question;
        Icon icon;
        Buttons buttons;
        std::optional<std::string> taken;
    } table[] = {
        {false, mustExist, "missing", 0, notFound, Icon::Exclamation, Buttons::Ok, std::nullopt},
        {false, mustExist, "old", 0, nullptr, Icon::None, Buttons::Ok, "old.frm"},
        {false, mustExist | create, "missing", 0, notFound, Icon::Exclamation, Buttons::Ok, std::nullopt},
        {false, create, "fresh", idYes, createIt, Icon::Question, Buttons::YesNo, "fresh.frm"},
        {false, create, "fresh", idNo, createIt, Icon::Question, Buttons::YesNo, std::nullopt},
        {false, create, "old.frm", 0, nullptr, Icon::None, Buttons::Ok, "old.frm"},
        {false, overwrite, "old", 0, nullptr, Icon::None, Buttons::Ok, "old.frm"},  // open: no overwrite
        {false, none, "fresh", 0, nullptr, Icon::None, Buttons::Ok, "fresh.frm"},
        {true, overwrite, "old", idYes, replaceIt, Icon::Question, Buttons::YesNo, "old.frm"},
        {true, overwrite, "old", idNo, replaceIt, Icon::Question, Buttons::YesNo, std::nullopt},
        {true, overwrite, "new", 0, nullptr, Icon::None, Buttons::Ok, "new.frm"},
        {true, mustExist | create, "new", 0, nullptr, Icon::None, Buttons::Ok,
         "new.frm"},  // save: open's only
        {true, none, "old", 0, nullptr, Icon::None, Buttons::Ok, "old.frm"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.save ? "save " : "open ") + row.name + " ask " +
                     std::to_string(row.ask));
        headless().messages.clear();
        if (row.answer) headless().answer(row.answer);
        EXPECT_EQ(acceptFileName(nullptr, request(row.save, row.ask), row.name), row.taken);
        EXPECT_EQ(headless().pendingAnswers(), 0u);
        if (!row.question) {
            EXPECT_TRUE(headless().messages.empty());
            continue;
        }
        ASSERT_EQ(headless().messages.size(), 1u);
        const MessageRecord& q = headless().messages[0];
        EXPECT_EQ(q.text, std::string(row.name) + ".frm" + row.question);  // named with the extension
        EXPECT_EQ(q.caption, row.save ? "Save As" : "Open");
        EXPECT_EQ(q.icon, row.icon);
        EXPECT_EQ(q.buttons, row.buttons);
    }
}

TEST_F(FileDialogTest, QuestionsCarryTheRequestsTitle) {
    headless().answer(idNo);
    EXPECT_EQ(acceptFileName(nullptr, request(false, create, "lib", "Open Lib File"), "fresh"), std::nullopt);
    ASSERT_EQ(headless().messages.size(), 1u);
    EXPECT_EQ(headless().messages[0].caption, "Open Lib File");
    EXPECT_EQ(headless().messages[0].text, std::string("fresh.lib") + createIt);
    EXPECT_EQ(fileDialogTitle(request(true, none)), "Save As");
    EXPECT_EQ(fileDialogTitle(request(false, none)), "Open");
}

TEST_F(FileDialogTest, DefaultExtensionOnlyForANameWithoutADot) {
    // default extension, name given -> path taken
    const struct {
        const char* extension;
        const char* name;
        const char* taken;
    } table[] = {
        {"frm", "fresh", "fresh.frm"},
        {"frm", "fresh.txt", "fresh.txt"},
        {"frm", "fresh.", "fresh."},
        {"frm", ".profile", ".profile"},
        {"frm", "sub.d/fresh", "sub.d/fresh.frm"},  // a dot in a folder's name does not count
        {"", "fresh", "fresh"},
    };
    for (const auto& row : table)
        EXPECT_EQ(acceptFileName(nullptr, request(false, none, row.extension), row.name), row.taken);
}

}  // namespace
}  // namespace ui
