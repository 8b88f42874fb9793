// A fixture for the document's files and the download image: an empty working directory, a
// new document in both copies, an owner window for the messages, and the message log as text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document/frame_image.h"
#include "platform/ui/headless/headless.h"
#include "support/temp_dir.h"

namespace testing_support {

// "text" (caption) of every message box so far, in order.
inline std::string messageLog() {
    std::string out;
    for (const auto& m : ui::headless().messages) out += "\"" + m.text + "\" (" + m.caption + ")";
    return out;
}

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        ASSERT_TRUE(vorn::allocateImages());
        vorn::applyNewDocument();
        vorn::copySavedToWork();
        newOwner();
    }
    void TearDown() override {
        ui::headless().reset();
        vorn::freeImages();
    }
    // A window of the main window's template that handles nothing itself.
    void newOwner() {
        owner = ui::createMainWindow("FrEditor", [](ui::Window&, const ui::Event&) { return false; });
        ASSERT_NE(owner, nullptr);
    }
    static std::string messages() { return messageLog(); }

    TempDir dir;
    ui::Window* owner = nullptr;
};

}  // namespace testing_support
