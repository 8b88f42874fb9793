// Reading and writing whole files, and files of a test's own that go when they are closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole file as text, byte for byte (empty when it cannot be read).
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, in order, each followed by ';'.
inline std::string listing(const std::filesystem::path& folder = ".") {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    std::string out;
    for (const std::string& name : names) out += name + ";";
    return out;
}

// The first n bytes of a file (fewer when it is shorter).
inline std::vector<std::uint8_t> firstBytes(const std::string& path, std::size_t n) {
    std::vector<std::uint8_t> bytes = readBytes(path);
    if (bytes.size() > n) bytes.resize(n);
    return bytes;
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A new file open for writing and reading, removed when it is closed (std::tmpfile, which on
// Windows makes its files in the root folder of the drive, under names that tests running at
// the same time take from each other). Nullptr when none could be made.
inline std::FILE* scratchFile() {
#ifdef _WIN32
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto path =
            std::filesystem::temp_directory_path() / ("vorn-scratch-" + std::to_string(random()));
        // A new file only, removed at the close.
        const int fd = ::_wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY,
                                _S_IREAD | _S_IWRITE);
        if (fd < 0) continue;
        if (std::FILE* f = ::_fdopen(fd, "w+b")) return f;
        ::_close(fd);
    }
    return nullptr;
#else
    return std::tmpfile();
#endif
}

}  // namespace testing_support
