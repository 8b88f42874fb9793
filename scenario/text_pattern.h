// The patterns of expect-request and expect-status-like: '?' stands for any one character, a
// '*' at the end for any further characters, every other character for itself.
#pragma once

#include <string_view>

namespace scenario {

bool matchesPattern(std::string_view text, std::string_view pattern);

}  // namespace scenario
