// The system's clipboard, which the backend holds: the model keeps no copy, as any program may
// put something else there meanwhile.
#include "platform/ui/ui_internal.h"

namespace ui {

void setClipboardText(std::string_view text) {
    if (detail::currentBackend) detail::currentBackend->setClipboard(text);
}

}  // namespace ui
