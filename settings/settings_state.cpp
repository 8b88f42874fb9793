/*
 * Holds the one shared settings record.
 */
#include "settings/settings_state.h"

namespace vorn {

SettingsState settingsState;

// Assigned in place, so references to members stay valid.
void SettingsState::reset() { *this = SettingsState{}; }

}  // namespace vorn
