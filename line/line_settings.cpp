#include "line/line_settings.h"

#include <cctype>

namespace vorn::line {

int bitsPerCharacter(const LineSettings& s) {
    return 1 + s.dataBits + (s.parity == 'n' ? 0 : 1) + s.stopBits;
}

double characterUs(const LineSettings& s) { return s.baud > 0 ? 1e6 * bitsPerCharacter(s) / s.baud : 0.0; }

std::string settingsText(const LineSettings& s) {
    return std::to_string(s.baud) + " " + std::to_string(s.dataBits) +
           static_cast<char>(std::toupper(static_cast<unsigned char>(s.parity))) + std::to_string(s.stopBits);
}

}  // namespace vorn::line
