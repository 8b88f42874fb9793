// Any bytes as a frame document: shown in the main window's panels, every frame in the
// information panel, and one frame loaded into the segment editor.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/app.h"
#include "app/basic_params_panel.h"
#include "app/frame_list.h"
#include "document/frame_image.h"
#include "editor/segment_editor.h"
#include "platform/ui/headless/headless.h"
#include "resources/segment_editor_ids.h"

namespace {

// The start-up reads the history file of the working folder, which stays the one the target was
// started in, so that a relative corpus path and the crash files are where the user expects.
ui::Window* mainWindow() {
    static ui::Window* main = [] {
        ui::headless();
        ui::Window* w = vorn::createApplicationWindow();
        ui::drainPostedEvents();
        return w;
    }();
    return main;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ui::Window* main = mainWindow();
    std::memset(static_cast<void*>(vorn::workImage), 0, sizeof(vorn::FrameFileImage));
    std::memcpy(static_cast<void*>(vorn::workImage), data,
                size < vorn::frameFileSize ? size : vorn::frameFileSize);
    vorn::imageToControls(*main);
    for (int k = 0; k < vorn::frameCountMax; ++k) vorn::showFrameInfo(*main, k);
    ui::headless().onDialog("SgEditor", [](ui::Window& d) { ui::endDialog(d, 1); });
    ui::runModal(main, "SgEditor", vorn::SGEDITOR, size > 0 ? data[0] % vorn::frameCountMax : 0);
    vorn::controlsToImage(*main);
    ui::headless().messages.clear();
    return 0;
}
