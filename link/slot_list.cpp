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

}  // namespace vorn
