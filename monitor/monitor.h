// The receive- and send-frame monitors and their set-up dialogs.
#pragma once

#include <cstdint>

#include "document/frame_image.h"
#include "platform/ui/ui.h"

namespace vorn {

struct MonitorGateParams {
    std::uint16_t slot;
    Side side;
};

struct MonitorLineParams {
    std::uint8_t baudIndex;
    std::uint8_t stopBitsIndex;
    std::uint8_t parityIndex;
    std::uint8_t dataBitsIndex;
};

bool MONITORDLG(ui::Window& dlg, const ui::Event& e);    // "MONITORGATE"
bool MONITORPROC(ui::Window& dlg, const ui::Event& e);   // "MONITOR2", receive frames
bool MONITOR2PARA(ui::Window& dlg, const ui::Event& e);  // "MTR2PARA"
bool MONITORPROC2(ui::Window& dlg, const ui::Event& e);  // "MONITOR2", send frames

}  // namespace vorn
