/*
 * Holds the one AppState object; reset() assigns in place, so references bound to its members stay
 * valid.
 */
#include "app/app_state.h"

namespace vorn {

AppState appState;

void AppState::reset() { *this = AppState{}; }

}  // namespace vorn
