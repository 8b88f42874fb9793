// The receive- and send-frame monitors and their set-up dialogs.
#pragma once

#include <cstdint>
#include <string>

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

// The device-control text of the send monitor's own port ("COM2:19200,o,7,2"); for 38,400 baud
// it carries 4800 and the rate is put into the settings directly.
std::string sendMonitorDeviceControl(int portIndex, const MonitorLineParams& line);

}  // namespace vorn
