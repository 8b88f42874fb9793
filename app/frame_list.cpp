#include "app/frame_list.h"

#include <cstdio>

#include "document/frame_image.h"
#include "resources/main_window_ids.h"

namespace vorn {

void rebuildFrameList(ui::Window& main) {
    using namespace mainwin;
    ui::clearItems(main, frameList);
    for (int k = 0; k < frameCountMax; ++k) {
        char row[32];
        std::snprintf(row, sizeof row, "%d %.*s", k, static_cast<int>(fieldText(workImage->frames[k].frameName).size()),
                      workImage->frames[k].frameName);
        ui::insertItem(main, frameList, k, row);
    }
}

void onFrameListCommand(ui::Window&, ui::Notify) {}
void openSelectedFrame(ui::Window&) {}
void deleteSelectedFrame(ui::Window&) {}

}  // namespace vorn
