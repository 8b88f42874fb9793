#include "app/basic_params_panel.h"

#include "app/frame_list.h"

namespace vorn {

void fillBasicParameterLists(ui::Window&) {}
void imageToControls(ui::Window& main) { rebuildFrameList(main); }
void controlsToImage(ui::Window&) {}
void onTypeListCommand(ui::Window&) {}
void onRs232Clicked(ui::Window&) {}
void onRs422Clicked(ui::Window&) {}

}  // namespace vorn
