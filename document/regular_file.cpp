/*
 * Checks the type behind a name before anything is opened, so that non-regular files are turned
 * away without touching them.
 */
#include "document/regular_file.h"

#include <filesystem>
#include <system_error>

namespace vorn {

namespace fs = std::filesystem;

std::optional<std::uintmax_t> regularFileSize(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

std::FILE* openRegularFile(const std::string& path, const char* mode) {
    if (path.empty()) return nullptr;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    const bool creates = mode[0] == 'w' || mode[0] == 'a';
    // A missing name has no type to check, so only modes that create may go on; reading one falls
    // through to nullptr.
    if (creates && status.type() == fs::file_type::not_found) return std::fopen(path.c_str(), mode);
    if (status.type() != fs::file_type::regular) return nullptr;
    return std::fopen(path.c_str(), mode);
}

}  // namespace vorn
