// The serial devices of a build without Qt (-DVORN_QT=OFF, as the Windows build of the core
// is tested): there are none to list, and opening one fails with a reason that says why, so
// that the status bar and vornlink tell the user; the simulated module "sim" opens as ever.
#include "platform/comm/port.h"

namespace comm {

std::vector<SystemPort> systemPorts() { return {}; }

namespace detail {

std::unique_ptr<Port> openSerialPort(const std::string&, int, int& error, std::string& reason) {
    error = openFailed;
    reason =
        "this build has no serial ports (it was built without Qt); only the simulated module \"sim\" opens";
    return nullptr;
}

}  // namespace detail
}  // namespace comm
