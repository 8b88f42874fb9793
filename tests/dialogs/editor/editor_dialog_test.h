// A fixture for the frame editing dialogs on the headless backend: a new document in both
// copies and the segment editor run on a frame with a scripted user.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/frame_image.h"
#include "editor/bcc_settings.h"
#include "editor/editor_state.h"
#include "editor/segment_editor.h"
#include "platform/ui/headless/headless.h"
#include "resources/segment_editor_ids.h"

namespace vorn {

class EditorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::headless().reset();
        ASSERT_TRUE(allocateImages());
        applyNewDocument();
        copySavedToWork();
        editorState.reset();
    }
    void TearDown() override {
        ui::headless().reset();
        freeImages();
    }

    static FrameRecord& frame(int k) { return workImage->frames[k]; }
    static bool frameUnchanged(int k) {
        return std::memcmp(&workImage->frames[k], &savedImage->frames[k], sizeof(FrameRecord)) == 0;
    }
    static std::vector<ui::MessageRecord>& messages() { return ui::headless().messages; }

    // Runs the segment editor on frame k; the action is what the user does in it.
    static int editFrame(int k, ui::HeadlessBackend::DialogAction action) {
        ui::headless().onDialog("SgEditor", std::move(action));
        return ui::runModal(nullptr, "SgEditor", SGEDITOR, k);
    }
};

// What the user does in the segment editor, each step checked.
namespace edit {
using namespace segmenteditor;

inline void type(ui::Window& d, int id, const std::string& text) {
    EXPECT_TRUE(ui::user::setText(d, id, text)) << id;
}
inline void click(ui::Window& d, int id) { EXPECT_TRUE(ui::user::click(d, id)) << id; }
inline void select(ui::Window& d, int id, int index) { EXPECT_TRUE(ui::user::select(d, id, index)) << id; }

// Segment n as a constant (hex or ASCII) with its text.
inline void constant(ui::Window& d, int n, bool hex, const std::string& text) {
    select(d, typeList(n), 1);
    click(d, hex ? firstRadio(n) : secondRadio(n));
    type(d, dataEdit(n), text);
}

// Segment n as an array (converting or not) with its designator and size texts.
inline void array(ui::Window& d, int n, bool convert, const std::string& designator,
                  const std::string& size) {
    select(d, typeList(n), 2);
    click(d, convert ? firstRadio(n) : secondRadio(n));
    type(d, dataEdit(n), designator);
    type(d, sizeEdit(n), size);
}

// A name and a direction (0 Send, 1 Receive): the least a frame needs.
inline void named(ui::Window& d, const std::string& name, int direction = 0) {
    type(d, frameNameEdit, name);
    select(d, txRxList, direction);
}

// OK; when the dialog stays open, Cancel, so that the script always closes it.
inline void okOrCancel(ui::Window& d) {
    click(d, okButton);
    if (!d.ended) click(d, cancelButton);
}
}  // namespace edit

}  // namespace vorn
