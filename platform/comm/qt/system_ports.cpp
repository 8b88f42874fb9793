// The serial ports present on the system, as the serial library lists them.
#include <QSerialPortInfo>
#include <algorithm>

#include "platform/comm/comm.h"

namespace comm {

std::vector<SystemPort> systemPorts() {
    std::vector<SystemPort> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        out.push_back(SystemPort{info.systemLocation().toStdString(), info.portName().toStdString(),
                                 info.description().toStdString(), info.manufacturer().toStdString(),
                                 info.serialNumber().toStdString()});
    std::sort(out.begin(), out.end(),
              [](const SystemPort& a, const SystemPort& b) { return a.device < b.device; });
    return out;
}

}  // namespace comm
