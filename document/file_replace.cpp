#include "document/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vorn {
namespace {

namespace fs = std::filesystem;

// A file name beside target that did not exist, created empty and open for writing; "x" makes
// the creation fail instead of reusing a file someone else keeps there.
std::FILE* createBeside(const std::string& target, std::string& created) {
    for (int i = 0; i < 100; ++i) {
        created = target + (i == 0 ? std::string() : "." + std::to_string(i)) + ".tmp";
        errno = 0;
        if (std::FILE* f = std::fopen(created.c_str(), "wbx")) return f;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

// A link is replaced at the file it points to, so the link itself stays.
std::string resolvedTarget(const std::string& target) {
    std::error_code ec;
    if (!fs::is_symlink(target, ec)) return target;
    const fs::path real = fs::canonical(target, ec);
    return ec ? target : real.string();
}

}  // namespace

bool replaceFileContents(const std::string& path, const void* data, std::size_t size) {
    const std::string target = resolvedTarget(path);
    std::string temp;
    std::FILE* f = createBeside(target, temp);
    if (!f) return false;
    const bool written = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (written && closed) {
        // Keep the permissions the old file had.
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::is_regular_file(old)) fs::permissions(temp, old.permissions(), ec);
        ec.clear();
        fs::rename(temp, target, ec);
        if (!ec) return true;
    }
    fs::remove(temp, ec);
    return false;
}

}  // namespace vorn
