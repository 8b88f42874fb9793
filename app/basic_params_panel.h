// The basic-parameter panel of the main window: channel, station, type, serial settings, init
// command and monitor entry. The controls are the live copy of most BasicParams fields.
#pragma once

#include "document/frame_image.h"
#include "platform/ui/ui.h"

namespace vorn {

// Captions and the lists that do not depend on the document (once at start).
void fillBasicParameterLists(ui::Window& main);
// Shows workImage in the panel, rebuilds the frame list and resets the information lines.
void imageToControls(ui::Window& main);
// Reads the panel into workImage, or into the image given.
void controlsToImage(ui::Window& main);
void controlsToImage(ui::Window& main, FrameFileImage& image);
// Notifications of the Type list (173) and clicks of the channel radios (611, 612).
void onTypeListCommand(ui::Window& main);
void onRs232Clicked(ui::Window& main);
void onRs422Clicked(ui::Window& main);

}  // namespace vorn
