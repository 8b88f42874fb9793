/*
 * Defines the one editor state; reset assigns in place, so the header's references stay valid.
 */
#include "editor/editor_state.h"

namespace vorn {

EditorState editorState;

void EditorState::reset() { *this = EditorState{}; }

}  // namespace vorn
