#include "document/reserved_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace vorn {

bool isReservedDeviceName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // Windows reads the name up to its first dot, without the blanks before that dot.
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL"})
        if (base == device) return true;
    const bool numbered = base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT"));
    return numbered && base[3] >= '1' && base[3] <= '9';
}

}  // namespace vorn
