// The slot drop-down ("SLOT 0" .. "SLOT 11") and the channel radios of the link dialogs.
#pragma once

#include <optional>

#include "document/frame_image.h"
#include "platform/ui/ui.h"

namespace vorn {

constexpr int slotCount = 12;
// Fills the list and selects the given slot.
void fillSlotList(ui::Window& dlg, int listId, int selectedSlot);
// The side that the two channel radios choose: one of them checked and the other not;
// nothing when both or neither are checked.
std::optional<Side> checkedSide(const ui::Window& dlg, int rs232RadioId, int rs422RadioId);

}  // namespace vorn
