/*
 * Makes each item's index its slot number, so the dialogs can use the selection as the slot, and
 * reads two radios as one side.
 */
#include "link/slot_list.h"

#include <cstdio>

namespace vorn {

void fillSlotList(ui::Window& dlg, int listId, int selectedSlot) {
    for (int k = 0; k < slotCount; ++k) {
        char text[16];
        std::snprintf(text, sizeof text, "SLOT %d", k);
        ui::insertItem(dlg, listId, k, text);
    }
    ui::setSelection(dlg, listId, selectedSlot);
}

std::optional<Side> checkedSide(const ui::Window& dlg, int rs232RadioId, int rs422RadioId) {
    const bool on232 = ui::isChecked(dlg, rs232RadioId);
    const bool on422 = ui::isChecked(dlg, rs422RadioId);
    // Equal states name no side; past this test on232 alone decides.
    if (on232 == on422) return std::nullopt;
    return on232 ? Side::rs232 : Side::rs422;
}

}  // namespace vorn
