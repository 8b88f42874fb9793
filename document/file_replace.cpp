#include "document/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "document/regular_file.h"

#ifndef _WIN32
#include <unistd.h>
#endif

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

// True when the user may not write the existing file: it is write-protected (no write
// permission at all, which holds even for an administrator, who may write anything), or its
// permissions do not let this user write it.
bool writeProtected(const std::string& target) {
    std::error_code ec;
    const fs::file_status st = fs::status(target, ec);
    if (ec || !fs::exists(st)) return false;
    const fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((st.permissions() & anyWrite) == fs::perms::none) return true;
#ifndef _WIN32
    if (::access(target.c_str(), W_OK) != 0) return true;
#endif
    return false;
}

// Writes over the existing file itself: the way left when its folder takes no new file beside
// it. Every write is checked; a failure part-way leaves the file cut short, which is reported.
bool writeInPlace(const std::string& target, const void* data, std::size_t size) {
    std::FILE* f = openRegularFile(target, "r+b");
    if (!f) return false;
    const bool written = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0;
    std::error_code ec;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) return false;
    fs::resize_file(target, size, ec);
    return !ec;
}

}  // namespace

bool replaceFileContents(const std::string& path, const void* data, std::size_t size) {
    const std::string target = resolvedTarget(path);
    if (writeProtected(target)) return false;
    std::string temp;
    std::FILE* f = createBeside(target, temp);
    std::error_code exists;
    if (!f) return fs::is_regular_file(target, exists) && writeInPlace(target, data, size);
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
