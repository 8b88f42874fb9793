/*
 * Holds the program's one busy record and resets it, first telling the backend.
 */
#include "platform/ui/ui_state.h"

#include "platform/ui/ui_internal.h"

namespace ui {

UiState uiState;

void UiState::reset() {
    if (busyShown && detail::currentBackend) detail::currentBackend->busyChanged(false);
    *this = UiState{};
}

}  // namespace ui
