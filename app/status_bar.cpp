/*
 * Refreshes the link and document fields, comparing the document afresh on each call instead of
 * keeping a changed flag.
 */
#include "app/status_bar.h"

#include <memory>

#include "app/basic_params_panel.h"
#include "document/frame_image.h"
#include "link/connection.h"

namespace vorn {
namespace {

// While either image is missing this answers false, so the field stays blank; the heap copy lets
// controls be read without writing them into workImage.
bool documentChanged(ui::Window& main) {
    if (!workImage || !savedImage) return false;
    const auto shown = std::make_unique<FrameFileImage>(*workImage);
    controlsToImage(main, *shown);
    return !imagesEqual(*savedImage, *shown);
}

}  // namespace

void updateStatusBar(ui::Window& main) {
    showLinkState(main);
    ui::setStatusText(main, documentStatusField, documentChanged(main) ? unsavedText : "");
}

}  // namespace vorn
