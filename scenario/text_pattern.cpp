/*
 * Compares a text with a pattern, position by position.
 */
#include "scenario/text_pattern.h"

namespace scenario {

bool matchesPattern(std::string_view text, std::string_view pattern) {
    const bool open = !pattern.empty() && pattern.back() == '*';
    if (open) pattern.remove_suffix(1);
    // Testing the lengths first keeps text[k] below in range; "ab*" accepts "ab" itself.
    if (open ? text.size() < pattern.size() : text.size() != pattern.size()) return false;
    for (std::size_t k = 0; k < pattern.size(); ++k)
        if (pattern[k] != '?' && pattern[k] != text[k]) return false;
    return true;
}

}  // namespace scenario
