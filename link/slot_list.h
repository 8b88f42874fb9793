// The slot drop-down of the link dialogs: "SLOT 0" .. "SLOT 11".
#pragma once

#include "platform/ui/ui.h"

namespace vorn {

constexpr int slotCount = 12;

// Fills the list and selects the given slot.
void fillSlotList(ui::Window& dlg, int listId, int selectedSlot);

}  // namespace vorn
