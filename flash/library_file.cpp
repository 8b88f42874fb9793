/*
 * Reads a file into memory, tests its header and, for a load, fills the caller's record. Examining
 * and loading share readHead and checkLibrarySignature, so both judge a file by the same test;
 * they differ in reading 64 bytes or up to 65,536. Failures come back as an empty optional or a
 * LibraryLoad code, which libraryLoadMessage turns into text. Nothing is kept here between calls.
 */
#include "flash/library_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vorn {
namespace {

bool isRegularFile(const std::string& path) {
    std::error_code error;
    // With the error_code overload a missing or unreachable path gives false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, error);
}

// Reads at most max bytes of a regular file; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readHead(const std::string& path, std::size_t max) {
    if (path.empty() || !isRegularFile(path)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> bytes(max);
    const std::size_t n = std::fread(bytes.data(), 1, max, f);
    // The error flag must be read before fclose, which ends the stream's life.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    bytes.resize(n);
    return bytes;
}

}  // namespace

std::optional<LibrarySignature> checkLibrarySignature(std::span<const std::uint8_t> head) {
    // The zero after the signature must be the file's own.
    if (head.size() < sizeof librarySignature) return std::nullopt;
    // Zero-filled, so a 20-byte file yields its own code byte and an empty description.
    std::uint8_t header[libraryHeaderSize] = {};
    std::copy_n(head.begin(), std::min(head.size(), sizeof header), header);
    header[15] = 0;
    if (std::strcmp(reinterpret_cast<const char*>(header), librarySignature) != 0) return std::nullopt;
    const std::uint8_t* text = header + libraryDescriptionOffset;
    // A description that fills all 42 bytes has no zero; end then stops at the field's edge.
    const std::uint8_t* end = std::find(text, text + libraryDescriptionSize, std::uint8_t{0});
    LibrarySignature s;
    s.libraryCode = header[libraryCodeOffset];
    s.description.assign(text, end);
    return s;
}

std::optional<LibrarySignature> examineLibraryFile(const std::string& path) {
    const auto head = readHead(path, libraryHeaderSize);
    if (!head) return std::nullopt;
    return checkLibrarySignature(*head);
}

LibraryLoad loadLibraryFile(const std::string& path, LoadedLibrary& library) {
    // One byte more than the largest library tells a file that is too long.
    auto bytes = readHead(path, maxLibraryLength + 1);
    if (!bytes) return LibraryLoad::cannotRead;
    if (bytes->size() > maxLibraryLength) return LibraryLoad::tooLarge;
    const auto signature = checkLibrarySignature(*bytes);
    if (!signature) return LibraryLoad::notLibrary;
    const auto length = static_cast<std::uint16_t>(bytes->size());
    // Low byte first: 1,000 bytes is 0x03E8, stored as E8 03.
    const std::uint8_t lengthBytes[] = {static_cast<std::uint8_t>(length & 0xFF),
                                        static_cast<std::uint8_t>(length >> 8)};
    // A file of 14 to 18 bytes passes the signature check yet has no length bytes, and one of 19
    // takes only the low byte; the image never grows.
    for (std::size_t i = 0; i < 2 && libraryLengthOffset + i < bytes->size(); ++i)
        (*bytes)[libraryLengthOffset + i] = lengthBytes[i];
    // The caller's record is first touched here, after the last check that can refuse the file.
    library.loaded = true;
    library.path = path;
    library.description = signature->description;
    library.libraryCode = signature->libraryCode;
    library.length = length;
    library.image = std::move(*bytes);
    return LibraryLoad::ok;
}

std::optional<LibraryLoadMessage> libraryLoadMessage(LibraryLoad result) {
    switch (result) {
    case LibraryLoad::ok:
        return std::nullopt;
    case LibraryLoad::cannotRead:
        return LibraryLoadMessage{"Can't open the library file.", "File Open Error"};
    case LibraryLoad::tooLarge:
        return LibraryLoadMessage{"The library file is too large: a library may have at most 65,535 bytes.",
                                  "File Open Error"};
    case LibraryLoad::notLibrary:
        return LibraryLoadMessage{"Not Lib File!", "Open Lib File"};
    }
    return std::nullopt;
}

}  // namespace vorn
