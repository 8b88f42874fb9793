/*
 * Defines the one shared flash record; reset assigns into it, so loadedLibrary stays bound.
 */
#include "flash/flash_state.h"

namespace vorn {

FlashState flashState;

void FlashState::reset() { *this = FlashState{}; }

}  // namespace vorn
