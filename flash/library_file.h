// Library files (".lib") and the library the editor holds for writing into a module's flash.
// A library file begins with the signature "DORV SYS VORN" and a zero byte; byte 17 is its
// library code, bytes 22..63 its description padded with zeros; the rest is opaque. The whole
// file is what the module receives, with bytes 18 and 19 replaced by the file's length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "flash/flash_state.h"

namespace vorn {

constexpr char librarySignature[] = "DORV SYS VORN";
constexpr std::size_t libraryCodeOffset = 17;
constexpr std::size_t libraryLengthOffset = 18;
constexpr std::size_t libraryDescriptionOffset = 22;
constexpr std::size_t libraryDescriptionSize = 42;
constexpr std::size_t libraryHeaderSize = 64;
// The length travels in 16 bits: a longer file cannot be described to the module.
constexpr std::size_t maxLibraryLength = 65'535;
// The longest path the editor keeps for a library, as for a frame file.
constexpr std::size_t maxLibraryPathLength = 79;

// What the signature check finds in a file that is a library.
struct LibrarySignature {
    std::uint8_t libraryCode = 0;
    std::string description;  // up to 42 characters
    friend bool operator==(const LibrarySignature&, const LibrarySignature&) = default;
};

// The check of the first bytes of a file: the zero-terminated text at byte 0 (byte 15 taken as
// zero) must be the signature, so bytes 0..13 must be there; code and description bytes that a
// short file does not have count as zero.
std::optional<LibrarySignature> checkLibrarySignature(std::span<const std::uint8_t> head);
// The check of the file at path: nothing when it is not a library, cannot be opened, or is not
// a regular file (a FIFO or a device is not opened, so the check never blocks).
std::optional<LibrarySignature> examineLibraryFile(const std::string& path);

enum class LibraryLoad : std::uint8_t { ok, cannotRead, tooLarge, notLibrary };

// What the editor says when a library file does not load (text and caption); nothing for ok.
struct LibraryLoadMessage {
    const char* text;
    const char* caption;
};
std::optional<LibraryLoadMessage> libraryLoadMessage(LibraryLoad result);

// Reads the whole file and checks its own signature; on ok, library is that file with its
// length in bytes 18 and 19 (low byte first, as far as the file reaches). library is untouched
// otherwise.
LibraryLoad loadLibraryFile(const std::string& path, LoadedLibrary& library);

}  // namespace vorn
