// Where COM1..COM4 lead: the program's own choice for the run, VORN_COMn, the user's settings,
// the system's default.
#include <cstdlib>
#include <string>

#include "platform/comm/comm.h"
#include "platform/comm/port.h"

namespace comm {

namespace detail {
bool validIndex(int index) { return index >= 0 && index < portCount; }
std::string portName(int index) { return "COM" + std::to_string(index + 1); }
}  // namespace detail

namespace {
std::string overrides[portCount];
// Constant-initialised, so that the settings may give their source from a static object of
// theirs, before or after this file's own start.
AssignmentSource assignments;

std::string assignedDevice(int index) {
    return assignments.device ? assignments.device(index) : std::string();
}
std::string settingsProblem() { return assignments.problem ? assignments.problem() : std::string(); }
}  // namespace

void setAssignmentSource(AssignmentSource source) { assignments = source; }

void setPortDevice(int index, std::string device) {
    if (detail::validIndex(index)) overrides[index] = std::move(device);
}

// The same on every system: on Windows VORN_COM1=COM7 or =sim points COM1 elsewhere as well.
std::string environmentDevice(int index) {
    if (!detail::validIndex(index)) return {};
    const char* v = std::getenv(("VORN_" + detail::portName(index)).c_str());
    return v ? std::string(v) : std::string();
}

std::string defaultDevice(int index) {
    if (!detail::validIndex(index)) return {};
#ifdef _WIN32
    return detail::portName(index);
#else
    return "/dev/ttyS" + std::to_string(index);
#endif
}

std::string portProblem(int index) {
    if (!detail::validIndex(index) || !overrides[index].empty() || !environmentDevice(index).empty())
        return {};
    return settingsProblem();
}

std::string portDevice(int index) {
    if (!detail::validIndex(index)) return {};
    if (!overrides[index].empty()) return overrides[index];
    if (std::string env = environmentDevice(index); !env.empty()) return env;
    if (std::string assigned = assignedDevice(index); !assigned.empty()) return assigned;
    return defaultDevice(index);
}

}  // namespace comm
