// A number given in decimal on the command line or in a file of ours: all of the text, nothing
// else.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace vorn::cli {

template <typename T>
std::optional<T> decimal(std::string_view text) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace vorn::cli
