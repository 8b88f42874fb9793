// The editor layer's state: the frame open in the segment editor, its pending block check
// settings, and the BCC Setting dialog's last rule button. One record, reset to the start-up
// state in one call; the code reaches its parts by the system's own names (editedFrame,
// pendingBcc, lastRuleButton).
#pragma once

#include <cstdint>

namespace vorn {

// The editable part of a frame's BccSpec while the segment editor is open.
struct PendingBcc {
    std::uint8_t dataType = 0;    // BccSpec byte 3
    std::uint8_t rule = 0;        // byte 0
    std::uint8_t range[9] = {};   // bytes 4..12
    std::uint8_t maskOp = 0;      // byte 1
    std::uint8_t maskValue = 0;   // byte 2
    std::uint8_t complement = 0;  // bits 0-3 of byte 13
};

struct EditorState {
    int editedFrame = 0;  // the frame being edited (0..63), the segment editor's parameter
    PendingBcc pendingBcc;
    int lastRuleButton = 0;  // kept from one opening of the BCC Setting dialog to the next

    void reset();
};

extern EditorState editorState;

inline int& editedFrame = editorState.editedFrame;
inline PendingBcc& pendingBcc = editorState.pendingBcc;
inline int& lastRuleButton = editorState.lastRuleButton;

}  // namespace vorn
