// Any bytes as the head of a library file: the signature check reads only what is there and
// finds a description of at most 42 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "flash/library_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto found = vorn::checkLibrarySignature(std::span(data, size));
    if (found && found->description.size() > vorn::libraryDescriptionSize) std::abort();
    return 0;
}
