#include <cstdlib>
#include <string>

#include "platform/comm/comm.h"

namespace comm {
namespace {
std::string overrides[4];
}

void setPortDevice(int index, std::string device) {
    if (index >= 0 && index < 4) overrides[index] = std::move(device);
}

std::string portDevice(int index) {
    if (index < 0 || index > 3) return {};
    if (!overrides[index].empty()) return overrides[index];
    const std::string name = "COM" + std::to_string(index + 1);
#ifdef _WIN32
    return name;
#else
    if (const char* v = std::getenv(("VORN_" + name).c_str()); v && *v) return v;
    return "/dev/ttyS" + std::to_string(index);
#endif
}

}  // namespace comm
